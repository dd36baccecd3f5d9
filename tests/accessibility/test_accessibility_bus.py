#!/usr/bin/env python3
"""The viewer as a screen reader sees it, on the desktop's accessibility bus.

Runs the viewer under Xvfb with a private session bus, the accessibility bus and its registry
(at-spi-bus-launcher), and walks the browser and the player over the bus with pyatspi, in
Japanese and in English: each row of the tables names a control (role and name), what it must
tell (a value, a description, a relation) and, where it acts, what acting on it changes.

Usage: test_accessibility_bus.py VIEWER SAMPLE_CARD_TOOL
Skipped (exit status 77, with the reason) where Xvfb, dbus-run-session, the bus launcher or
pyatspi are missing.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
SYSTEM_PYTHON = "/usr/bin/python3"
LAUNCHER_PLACES = ["/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher"]


def skip(reason):
    print(f"SKIP: {reason}")
    sys.exit(SKIP)


def find_launcher():
    return next((p for p in LAUNCHER_PLACES if os.access(p, os.X_OK)), None)


def ensure_environment():
    """Re-runs this script with the system's Python (which has pyatspi) inside a session bus."""
    try:
        import pyatspi  # noqa: F401
    except ImportError:
        if os.path.exists(SYSTEM_PYTHON) and os.path.realpath(sys.executable) != SYSTEM_PYTHON:
            os.execv(SYSTEM_PYTHON, [SYSTEM_PYTHON] + sys.argv)
        skip("pyatspi is not installed (python3-pyatspi)")
    for tool in ("Xvfb", "dbus-run-session"):
        if shutil.which(tool) is None:
            skip(f"{tool} is not installed")
    if find_launcher() is None:
        skip("at-spi-bus-launcher is not installed (at-spi2-core)")
    if os.environ.get("MOVRA_A11Y_SESSION") != "1":
        env = dict(os.environ, MOVRA_A11Y_SESSION="1")
        sys.exit(subprocess.call(["dbus-run-session", "--", sys.executable] + sys.argv, env=env))


ensure_environment()
import pyatspi  # noqa: E402

FAILURES = []


def check(condition, what):
    if not condition:
        FAILURES.append(what)
        print(f"FAIL: {what}")


def wait_for(predicate, seconds=10.0):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            value = predicate()
            if value:
                return value
        except Exception:  # the tree changes under the walk
            pass
        time.sleep(0.2)
    return None


def find_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and "movra" in (app.name or ""):
            return app
    return None


def walk(obj, depth=0):
    yield obj
    if depth > 14:
        return
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def showing(obj):
    return obj.getState().contains(pyatspi.STATE_SHOWING)


def find(root, role, name=None, contains=None, must_show=True):
    for obj in walk(root):
        if obj.getRole() != role or (must_show and not showing(obj)):
            continue
        if name is not None and obj.name != name:
            continue
        if contains is not None and contains not in (obj.name or ""):
            continue
        return obj
    return None


def window(app, title):
    return next((w for w in (app.getChildAtIndex(i) for i in range(app.childCount))
                 if w is not None and w.name == title and showing(w)), None)


def act(obj, action):
    actions = obj.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i) == action:
            actions.doAction(i)
            return True
    return False


def value_of(obj):
    v = obj.queryValue()
    return (v.currentValue, v.minimumValue, v.maximumValue)


def labels_of(obj):
    names = []
    for relation in obj.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names


# The texts as each language shows them.
TEXTS = {
    "ja": dict(browser="movra — 記録の一覧", player="movra — 再生", open_all="全部開く",
               open="開く", kind="記録の種類", drive="ドライブ", date_from="撮影日（から）",
               speed="速度", brightness="輝度", play="再生 (Space)", pause="一時停止 (Space)",
               picture="映像", frame="画像番号 ", graph="Ｇグラフ", readings="上下 ",
               shock="衝撃 12.0秒", scale="Ｇの目盛", seconds="秒の目盛",
               from_trigger="トリガから ", list="再生する記録", progress="進み具合",
               about="バージョン情報", choose_firmware="ファームウェアファイルを選ぶ…",
               toggles=["合成", "上下", "前後", "左右"]),
    "en": dict(browser="movra — Recordings", player="movra — Player", open_all="Open All",
               open="Open", kind="Kind of recording", drive="Drive", date_from=None,
               speed="Speed", brightness="Light", play="Play (Space)", pause="Pause (Space)",
               picture="Picture", frame="Frame ", graph="G graph", readings="Up/down ",
               shock="Shock at 12.0 s", scale="G scale", seconds="Seconds",
               from_trigger=" from the trigger", list=None, toggles=None, progress="Progress",
               about="About movra", choose_firmware="Choose Firmware File…"),
}


def check_browser(app, t):
    browser = wait_for(lambda: window(app, t["browser"]), 20)
    check(browser is not None, f"browser window titled {t['browser']!r}")
    if browser is None:
        return None
    frame_buttons = [c for c in (browser.getChildAtIndex(i) for i in range(browser.childCount))
                     if c is not None and c.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    check(not frame_buttons, f"no stray button beside the toolbar: {[b.name for b in frame_buttons]}")
    toolbar = find(browser, pyatspi.ROLE_TOOL_BAR)
    check(toolbar is not None and find(toolbar, pyatspi.ROLE_CHECK_BOX, must_show=False) is None,
          "no hidden check box in the toolbar")
    combos = [o for o in walk(browser) if o.getRole() == pyatspi.ROLE_COMBO_BOX and showing(o)]
    for label in (t["kind"], t["drive"]):
        check(any(label in labels_of(c) for c in combos), f"a drop-down labelled {label!r}")
    # The status bar's progress bar tells what it draws.
    progress = find(browser, pyatspi.ROLE_PROGRESS_BAR, t["progress"])
    check(progress is not None, f"a progress bar named {t['progress']!r}")
    if progress is not None:
        done, low, high = value_of(progress)
        check((low, high) == (0, 100) and low <= done <= high,
              f"the progress bar tells its percent: {done} in {low}..{high}")
    lists = [o for o in walk(browser) if o.getRole() == pyatspi.ROLE_LIST and showing(o) and o.name]
    shown = max((lst.childCount for lst in lists), default=0)
    # A day typed through the bus narrows the list as a typed one does.
    fields = [o for o in walk(browser) if o.getRole() == pyatspi.ROLE_TEXT and showing(o)]
    check(len(fields) >= 2, "two day fields")
    if fields and shown:
        fields[0].queryEditableText().setTextContents("2030-01-01")
        check(wait_for(lambda: max(lst.childCount for lst in lists) == 0),
              "a day set through the bus applies to the list")
        fields[0].queryEditableText().setTextContents("")
        check(wait_for(lambda: max(lst.childCount for lst in lists) == shown),
              "clearing the day through the bus brings the list back")
    return browser


def check_player(app, t):
    player = wait_for(lambda: window(app, t["player"]), 30)
    check(player is not None, f"player window titled {t['player']!r}")
    if player is None:
        return
    wait_for(lambda: find(player, pyatspi.ROLE_LABEL, contains=t["frame"]), 20)

    # Sliders: a value and its range, one focus stop each, moved by their actions.
    for name, low, high in ((t["speed"], 1, 20), (t["brightness"], -45, 45)):
        sliders = [o for o in walk(player) if o.name == name and
                   o.getState().contains(pyatspi.STATE_FOCUSABLE)]
        check(len(sliders) == 1, f"one focus stop named {name!r}: {len(sliders)}")
        slider = find(player, pyatspi.ROLE_SLIDER, name)
        if slider is None:
            check(False, f"slider {name!r}")
            continue
        current, minimum, maximum = value_of(slider)
        check((minimum, maximum) == (low, high), f"{name} range {minimum}..{maximum}")
        act(slider, "Increase" if current < maximum else "Decrease")
        check(wait_for(lambda: value_of(slider)[0] != current), f"{name} moves by its action")
        slider.queryValue().currentValue = low + 2
        check(wait_for(lambda: value_of(slider)[0] == low + 2), f"{name} takes a value set")

    # No hidden duplicates of the curve toggles.
    hidden = [o for o in walk(player) if o.getRole() == pyatspi.ROLE_CHECK_BOX and not showing(o)]
    check(not hidden, f"no hidden check boxes: {[o.name for o in hidden]}")

    # The frame view, the graph strip, the marks and the panel tell the position.
    picture = find(player, pyatspi.ROLE_IMAGE, t["picture"])
    check(picture is not None and t["frame"].strip().lower() in picture.description.lower(),
          "the frame view is a named picture that says the frame")
    graph = find(player, pyatspi.ROLE_CHART, t["graph"])
    check(graph is not None and graph.getState().contains(pyatspi.STATE_FOCUSABLE),
          "the graph strip is focusable")
    if graph is not None:
        frame, first, last = value_of(graph)
        check(first == 1 and last > first and frame == 1, f"graph value {frame} in {first}..{last}")
        check(t["readings"] in graph.description, f"graph tells the readings: {graph.description!r}")
        act(graph, "Increase")
        check(wait_for(lambda: value_of(graph)[0] == frame + 1), "the graph's action steps a frame")
    check(find(player, pyatspi.ROLE_IMAGE, t["shock"]) is not None, f"mark named {t['shock']!r}")
    for axis in (t["scale"], t["seconds"]):
        container = find(player, pyatspi.ROLE_PANEL, axis)
        check(container is not None, f"axis labels in a panel named {axis!r}, not a frame")
    fields = [o for o in walk(player) if o.getRole() == pyatspi.ROLE_LABEL and
              (o.name.startswith(t["frame"]) or t["from_trigger"] in o.name)]
    check(len(fields) == 2 and all(o.getState().contains(pyatspi.STATE_ENABLED) for o in fields),
          f"panel fields named with their meaning and enabled: {[o.name for o in fields]}")
    check(any(o.name == f"{t['frame']}002" for o in fields), "the panel follows the step")

    # The play button is named for what it does.
    play = find(player, pyatspi.ROLE_PUSH_BUTTON, t["play"])
    check(play is not None, f"play button {t['play']!r}")
    if play is not None:
        act(play, "Press")
        check(wait_for(lambda: play.name == t["pause"]), "while playing it is named Pause")
        act(play, "Press")
        check(wait_for(lambda: play.name == t["play"]), "paused again it is named Play")

    # A row of the list activated through the bus loads that recording.
    rows = find(player, pyatspi.ROLE_LIST, t["list"]) if t["list"] else next(
        (o for o in walk(player) if o.getRole() == pyatspi.ROLE_LIST and showing(o)), None)
    if rows is not None and rows.childCount > 1:
        second = rows.getChildAtIndex(1)
        act(second, "Toggle")
        check(wait_for(lambda: picture.description.startswith(second.name)),
              f"activating {second.name!r} loads it: {picture.description!r}")
    else:
        check(False, "the player's list has rows")


def check_version_box(app, player, t):
    """The version box opened from the player's menu is a dialog with a button for the firmware
    file beside its drop band. Left open: the viewer ends after it."""
    item = next((o for o in walk(player) if o.getRole() == pyatspi.ROLE_MENU_ITEM and
                 t["about"] in (o.name or "").replace("(V)", "").replace("&", "")), None)
    check(item is not None, f"a menu item {t['about']!r}")
    if item is None:
        return
    act(item, "Click") or act(item, "Press")
    dialog = wait_for(lambda: next((w for w in (app.getChildAtIndex(i)
                                                for i in range(app.childCount))
                                    if w is not None and w.getRole() == pyatspi.ROLE_DIALOG and
                                    w.name == t["about"]), None), 10)
    check(dialog is not None, f"the version box is a dialog named {t['about']!r}")
    if dialog is not None:
        # Pressable once the slide-in is over.
        button = wait_for(lambda: find(dialog, pyatspi.ROLE_PUSH_BUTTON, t["choose_firmware"]))
        check(button is not None and wait_for(lambda: "Press" in [
            button.queryAction().getName(i) for i in range(button.queryAction().nActions)]),
              f"the version box has a button {t['choose_firmware']!r}")


def start_desktop():
    """Xvfb and the accessibility bus with its registry, shared by both languages: pyatspi
    keeps to the bus it first connected to."""
    display = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1920x1080x24"],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    number = display.stdout.readline().decode().strip()
    env = dict(os.environ, DISPLAY=f":{number}", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               QT_ACCESSIBILITY="1")
    env.pop("QT_QPA_PLATFORM", None)
    launcher = subprocess.Popen([find_launcher(), "--launch-immediately"], env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1)
    return env, [launcher, display]


def run_language(language, viewer, folder, env):
    env = dict(env, MOVRA_LANGUAGE=language, XDG_CONFIG_HOME=tempfile.mkdtemp(),
               XDG_RUNTIME_DIR=tempfile.mkdtemp())
    app_process = subprocess.Popen([viewer, folder], env=env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
    try:
        app = wait_for(find_app, 30)
        check(app is not None, f"[{language}] the viewer reaches the bus")
        if app is None:
            return
        t = TEXTS[language]
        browser = check_browser(app, t)
        if browser is None:
            return
        open_all = wait_for(lambda: find(browser, pyatspi.ROLE_PUSH_BUTTON, t["open_all"]), 20)
        check(open_all is not None, f"[{language}] {t['open_all']!r}")
        if open_all is not None:
            act(open_all, "Press")
            check_player(app, t)
            player = window(app, t["player"])
            if player is not None:
                check_version_box(app, player, t)
    finally:
        app_process.kill()
        app_process.wait()
        wait_for(lambda: find_app() is None, 10)


def main():
    viewer, sample_tool = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as card:
        subprocess.run([sample_tool, card], check=True, stdout=subprocess.DEVNULL)
        records = [os.path.join(root, d) for root, dirs, _ in os.walk(card) for d in dirs
                   if d == "record"]
        folder = records[0] if records else card
        env, desktop = start_desktop()
        try:
            for language in ("ja", "en"):
                print(f"--- {language}")
                run_language(language, viewer, folder, env)
        finally:
            for process in desktop:
                process.kill()
                process.wait()
    if FAILURES:
        print(f"{len(FAILURES)} failed")
        return 1
    print("all passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
