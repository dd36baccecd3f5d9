#!/usr/bin/env python3
"""The check that every text with non-ASCII characters in src/ goes through a translation call:
what it finds in small sources, and that the tree itself passes."""

import importlib.machinery
import importlib.util
import pathlib
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]


def load_checker():
    path = ROOT / "scripts" / "check-texts"
    loader = importlib.machinery.SourceFileLoader("check_texts", str(path))
    spec = importlib.util.spec_from_loader("check_texts", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


checker = load_checker()


def found(source):
    return [literal for _, literal in checker.literals_outside_calls(source)]


class FindsTextsOutsideCalls(unittest.TestCase):
    # (source, the literals the check reports)
    CASES = [
        ('auto a = u"開く"_s;', ["開く"]),
        ('box.title = QStringLiteral("エラー");', ["エラー"]),
        ('label->setText(QString::fromUtf8("速度"));', ["速度"]),
        ('x = "全角の\\"引用\\"符";', ['全角の\\"引用\\"符']),
        ('y = R"(生の文字列)";', ["生の文字列"]),
        # Full-width letters and marks are non-ASCII as well.
        ('z = u"ＳＤ"_s;', ["ＳＤ"]),
        ('t = u" ： "_s;', [" ： "]),
        # An argument of a translated text's arg() is outside the call.
        ('tr("%1 件").arg(u"件"_s);', ["件"]),
        # A literal after a closed translation call on the same line.
        ('f(tr("開く"), u"閉じる"_s);', ["閉じる"]),
        # Translated.
        ('tr("開く");', []),
        ('Text::tr("%1 が空です").arg(name);', []),
        ('QCoreApplication::translate("movra::X", "閉じる");', []),
        ('const char* t = QT_TRANSLATE_NOOP("movra::X", "ソートＡ");', []),
        ('const char* t = QT_TR_NOOP("ソートＡ");', []),
        # Split over lines, and a string joined from two literals.
        ('tr("フォルダが空では"\n   "ありません");', []),
        # The window design's names are not shown.
        ('action->setObjectName(u"事故記録書出"_s);', []),
        # Plain ASCII, comments and character literals are not looked at.
        ('auto s = u"setup.dat"_s;', []),
        ('// u"コメント"_s\nint a;', []),
        ('/* "コメント" */ int b;', []),
        ("c = u'の';", []),
    ]

    def test_cases(self):
        for source, expected in self.CASES:
            with self.subTest(source=source):
                self.assertEqual(found(source), expected)

    def test_reports_the_line(self):
        source = 'int a;\n// x\ntr("a");\nauto b = u"開く"_s;\n'
        self.assertEqual(list(checker.literals_outside_calls(source)), [(4, "開く")])


class RunsOverAFolder(unittest.TestCase):
    def run_checker(self, files):
        with tempfile.TemporaryDirectory() as folder:
            for name, text in files.items():
                path = pathlib.Path(folder) / name
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_text(text, encoding="utf-8")
            return checker.main(["check-texts", folder])

    def test_fails_on_a_text_outside_a_call(self):
        self.assertEqual(self.run_checker({"a/ok.cpp": 'tr("開く");', "b/bad.h": 'u"閉じる"_s;'}), 1)

    def test_passes_translated_texts_and_allowed_ones(self):
        self.assertEqual(
            self.run_checker(
                {"ok.cpp": 'tr("開く");', "recording/frame_info.h": 'QStringLiteral("衝撃");'}
            ),
            0,
        )

    def test_the_allowed_text_is_allowed_only_in_its_file(self):
        self.assertEqual(self.run_checker({"other.h": 'QStringLiteral("衝撃");'}), 1)

    def test_the_program_passes(self):
        self.assertEqual(checker.main(["check-texts", str(ROOT / "src")]), 0)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=1)
