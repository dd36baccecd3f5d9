#!/usr/bin/env python3
"""The card on the file systems a camera formats it with, and pulled out as Linux reports it.

A small sample card goes onto a FAT32 image (mounted with fusefat) and an exFAT image (a loop
device mounted with mount.exfat-fuse). movra-cli then lists, checks, backs up (twice: the second
run must find every recording already there, with FAT's two-second modification times), exports
and writes the settings on them. Then the card is pulled in the middle of the check, the backup
and the export, in the two ways Linux reports it: the FUSE process ends (every call then fails
with "transport endpoint is not connected"), or the card is unmounted (calls then fail with "not
found"). Each must stop with the card's error, exit status 2, call nothing damaged and leave
nothing half made.

usage: test_real_card.py MOVRA_CLI MOVRA_SAMPLE_CARD

Needs root, /dev/fuse, a free loop device and the programs of fusefat, exfat-fuse, dosfstools,
exfatprogs (scripts/deps installs them). Where they cannot be had the test says why
and is skipped (exit status 77), unless MOVRA_REQUIRE_REAL_CARD is set (CI sets it): then it
fails. Every mount, FUSE process and loop device it makes is undone on every way out, and every
step has a time limit, so that it never leaves a mount behind or hangs.
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

SKIP = 77
# The whole test's limit, below ctest's (the sanitizer build gives more), and any one command's.
LIMIT_SECONDS = int(os.environ.get("MOVRA_REAL_CARD_SECONDS", "240"))
STEP_SECONDS = LIMIT_SECONDS // 4
CARD_LOST = "デバイスが準備されていません"
# FAT32 needs 65525 clusters at least: 40 MB of 512-byte clusters (a sparse file).
IMAGE_MB = 40

# Short recordings only, so that the slow FAT driver reads the card in a second or two.
RECORDINGS = ["20080503_074000", "20080503_154017", "20080503_234034"]


class Skip(Exception):
    pass


class Failure(Exception):
    pass


def run(args, check=True, **kwargs):
    result = subprocess.run(args, capture_output=True, text=True, timeout=STEP_SECONDS, **kwargs)
    if check and result.returncode != 0:
        raise Failure(f"{' '.join(map(str, args))} ended with {result.returncode}:\n"
                      f"{result.stdout}{result.stderr}")
    return result


def why_fuse_cannot_be_used():
    if os.geteuid() != 0:
        return "not run as root: mounting images and attaching loop devices needs root"
    if not os.path.exists("/dev/fuse"):
        return "no /dev/fuse on this machine"
    for program in ["fusefat", "mount.exfat-fuse", "mkfs.vfat", "mkfs.exfat", "losetup",
                    "umount"]:
        if shutil.which(program) is None:
            return f"{program} is not installed (scripts/deps installs it)"
    try:
        os.close(os.open("/dev/fuse", os.O_RDWR))
    except OSError as error:
        return f"/dev/fuse cannot be opened: {error.strerror}"
    return None


def is_mounted(folder):
    with open("/proc/self/mountinfo", encoding="utf-8", errors="replace") as info:
        return any(line.split()[4] == str(folder) for line in info)


def is_running(pid):
    """Whether the process is there and not a zombie waiting to be reaped."""
    try:
        stat = Path(f"/proc/{pid}/stat").read_text(encoding="ascii", errors="replace")
    except OSError:
        return False
    return stat.rsplit(")", 1)[1].split()[0] != "Z"


def fuse_process_of(program, folder):
    """The process of program that serves folder (it went into the background)."""
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            argv = (entry / "cmdline").read_bytes().split(b"\0")
        except OSError:
            continue
        if argv and os.path.basename(argv[0].decode(errors="replace")) == program and \
                os.fsencode(folder) in argv:
            return int(entry.name)
    return None


class Medium:
    """One card image of a file system, mounted through FUSE until pulled or undone."""

    def __init__(self, kind, image, folder):
        self.kind = kind  # "FAT32" or "exFAT"
        self.image = image
        self.folder = folder
        self.loop = None
        self.pid = None

    @property
    def program(self):
        return "fusefat" if self.kind == "FAT32" else "mount.exfat-fuse"

    def format(self):
        with open(self.image, "wb") as image:
            image.truncate(IMAGE_MB * 1024 * 1024)
        if self.kind == "FAT32":
            run(["mkfs.vfat", "-F", "32", "-s", "1", "-n", "CARD", str(self.image)])
        else:
            run(["mkfs.exfat", "-L", "CARD", str(self.image)])

    def mount(self, options="rw+"):
        self.folder.mkdir(exist_ok=True)
        if self.kind == "FAT32":
            run(["fusefat", "-o", options, str(self.image), str(self.folder)])
        else:
            self.loop = run(["losetup", "-f", "--show", str(self.image)]).stdout.strip()
            run(["mount.exfat-fuse", self.loop, str(self.folder)])
        deadline = time.monotonic() + 10
        while not is_mounted(self.folder):
            if time.monotonic() > deadline:
                raise Failure(f"{self.kind} image did not mount on {self.folder}")
            time.sleep(0.02)
        self.pid = fuse_process_of(self.program, self.folder)
        if self.pid is None:
            raise Failure(f"the {self.program} process of {self.folder} is not to be found")

    def end_fuse_process(self):
        """The card pulled as FUSE reports it: calls fail with ENOTCONN from now on."""
        if self.pid is not None:
            try:
                os.kill(self.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.pid = None

    def unmount(self):
        """The card pulled as the desktop handles it: unmounted, the mount point left empty."""
        subprocess.run(["umount", "-l", str(self.folder)], capture_output=True,
                       timeout=STEP_SECONDS)

    def undo(self):
        """Unmounts, ends the FUSE process and frees the loop device. A card still served is
        unmounted cleanly first, so that what was written reaches the image."""
        if self.pid is not None and is_mounted(self.folder):
            subprocess.run(["umount", str(self.folder)], capture_output=True, timeout=STEP_SECONDS)
            deadline = time.monotonic() + 10
            while is_running(self.pid) and time.monotonic() < deadline:
                time.sleep(0.02)
        self.unmount()
        self.end_fuse_process()
        if self.loop is not None:
            subprocess.run(["losetup", "-d", self.loop], capture_output=True, timeout=STEP_SECONDS)
            self.loop = None


class Media:
    """Every medium made, undone on the way out whatever happens."""

    def __init__(self, root):
        self.root = root
        self.made = []

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        for medium in reversed(self.made):
            medium.undo()
        return False

    def write_cards(self, card_source):
        """One image of each file system with the card copied onto it through FUSE, as a card
        reader would write it; every card of the test is a copy of one of them."""
        self.masters = {}
        for kind in ["FAT32", "exFAT"]:
            medium = Medium(kind, self.root / f"{kind}.img", self.root / f"{kind}-master")
            self.made.append(medium)
            medium.format()
            # Without big writes fusefat takes 4 KB at a time and writes some 150 KB a second.
            medium.mount("rw+,big_writes")
            copy_with_times(card_source, medium.folder)
            medium.undo()
            self.masters[kind] = medium.image

    def card(self, kind, name):
        """A fresh card of the file system, mounted."""
        medium = Medium(kind, self.root / f"{name}.img", self.root / name)
        self.made.append(medium)
        run(["cp", "--sparse=always", str(self.masters[kind]), str(medium.image)])
        medium.mount()
        return medium


def copy_with_times(source, target):
    """The files and folders of source into target with their modification times, as a card
    reader writes them: FAT has no owners, permissions or links to copy."""
    for folder, subfolders, files in os.walk(source):
        here = target / Path(folder).relative_to(source)
        here.mkdir(exist_ok=True)
        for name in files:
            shutil.copyfile(Path(folder) / name, here / name)
            stat = (Path(folder) / name).stat()
            os.utime(here / name, ns=(stat.st_atime_ns, stat.st_mtime_ns))


def sample_card(sample_tool, root):
    card = root / "card"
    run([sample_tool, str(card), "--short", "--count", str(len(RECORDINGS))])
    shutil.rmtree(card / "delivered")  # beside the program, not on the card
    held = sorted(p.name for p in (card / "VX350/record").iterdir())
    expect(held == RECORDINGS, f"the sample card holds {held}")
    return card


def expect(condition, message):
    if not condition:
        raise Failure(message)


class Cli:
    def __init__(self, program):
        self.program = program

    def __call__(self, *args, status=0):
        result = run([self.program, *map(str, args)], check=False)
        expect(result.returncode == status,
               f"movra-cli {' '.join(map(str, args))}: exit status {result.returncode}, "
               f"expected {status}\n{result.stdout}{result.stderr}")
        return result

    def start(self, *args):
        return subprocess.Popen([self.program, *map(str, args)], stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, text=True)


def check_on_card(cli, medium, card_source, work):
    """Every command that reads or writes a card, on the card as the camera's file system holds
    it."""
    card = medium.folder
    record = card / "VX350/record"
    what = medium.kind

    # FAT keeps modification times to two seconds, exFAT (as this driver writes them) to one:
    # nothing the program compares may hang on them.
    step = 2_000_000_000 if medium.kind == "FAT32" else 1_000_000_000
    times = {p.stat().st_mtime_ns % step for p in record.rglob("*")}
    expect(times == {0}, f"{what}: modification times finer than the file system's: {times}")

    listed = cli("list", record, "--sort", "A").stdout
    expected = cli("list", card_source / "VX350/record", "--sort", "A").stdout
    expect(listed.replace(str(record), "") == expected.replace(str(card_source / "VX350/record"),
                                                               ""),
           f"{what}: list differs from the card on disk:\n{listed}\n{expected}")

    # Names are compared without case: the card answers for PARAM.INI and djpeg001.JPG too.
    first = record / RECORDINGS[0]
    expect((first / "PARAM.INI").read_bytes() == (first / "param.ini").read_bytes(),
           f"{what}: names are told apart by case")
    print(f"{what}: names as listed: {sorted(p.name for p in first.iterdir())[:2]} ...")
    checked = cli("check", card).stdout
    expect(f"{len(RECORDINGS)} " in checked and "問題は見つかりませんでした" in checked,
           f"{what}: check: {checked}")

    backup = work / f"backup-{what}"
    first_run = cli("backup", card, backup).stdout
    expect(first_run.count("コピーしました") == len(RECORDINGS) + 1,
           f"{what}: backup: {first_run}")
    second_run = cli("backup", card, backup).stdout
    expect(second_run.count("コピー済みです") == len(RECORDINGS) + 1
           and "コピーしました" not in second_run,
           f"{what}: a second backup copies again:\n{second_run}")
    for recording in RECORDINGS:
        run(["sha256sum", "--quiet", "-c", "SHA256SUMS"], cwd=backup / recording)
        name = next(p.name for p in (record / recording).iterdir()
                    if p.name.lower() == "djpeg001.jpg")
        copy = (backup / recording / name).stat().st_mtime_ns
        original = (record / recording / name).stat().st_mtime_ns
        expect(copy == original, f"{what}: the copy's time {copy} is not the card's {original}")

    package = work / f"export-{what}"
    cli("export", first, package)
    run(["sha256sum", "--quiet", "-c", "SHA256SUMS"], cwd=package)

    cli("settings", card, "buzzer_volume=5")
    expect("buzzer_volume=5" in cli("settings", card).stdout, f"{what}: the setting is not kept")
    leftovers = [p.name for p in (card / "VX350/setup").iterdir() if p.name != "setup.dat"]
    expect(not leftovers, f"{what}: the settings write left {leftovers}")


def bytes_read(pid):
    try:
        with open(f"/proc/{pid}/io", encoding="ascii") as io:
            for line in io:
                if line.startswith("rchar:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def has_open_file_under(pid, folder):
    try:
        for fd in os.listdir(f"/proc/{pid}/fd"):
            try:
                if os.readlink(f"/proc/{pid}/fd/{fd}").startswith(f"{folder}/"):
                    return True
            except OSError:
                continue
    except OSError:
        pass
    return False


def pulled_check(cli, media, kind, name, pull, size, work):
    medium = media.card(kind, f"check-{name}")
    # The check writes nothing on its way: a third of the card read is the middle of it. The
    # bytes count every read of the program (a sanitizer's build reads much of its own first), so
    # the check must also have opened a file of the card's recordings.
    seen = {"card": False}

    def under_way(pid):
        seen["card"] = seen["card"] or has_open_file_under(pid, medium.folder / "VX350/record")
        return seen["card"] and bytes_read(pid) > size // 3

    status, out, err = pull_during(cli, medium, pull, ["check", medium.folder], under_way)
    medium.undo()
    expect(status == 2, f"exit status {status}")
    expect(out == "", f"problems reported for a pulled card:\n{out}")
    expect(CARD_LOST in err, f"not the card's error: {err}")


def pulled_backup(cli, media, kind, name, pull, size, work):
    medium = media.card(kind, f"backup-{name}")
    backup = work / f"pulled-backup-{name}"
    # Once the first recording is in place, the second is under way.
    status, out, err = pull_during(cli, medium, pull, ["backup", medium.folder, backup],
                                   lambda _: (backup / RECORDINGS[0]).exists())
    medium.undo()
    expect(status == 2, f"exit status {status}")
    expect(CARD_LOST in err, f"not the card's error: {err}")
    expect("失敗しました" not in out, f"a failure line for a pulled card:\n{out}")
    expect(f"{RECORDINGS[0]}: コピーしました" in out, f"the first recording is not told:\n{out}")
    for entry in backup.iterdir():
        expect(not entry.name.startswith("."), f"{entry.name} is left")
        if entry.is_dir():
            run(["sha256sum", "--quiet", "-c", "SHA256SUMS"], cwd=entry)


def pulled_export(cli, media, kind, name, pull, size, work):
    medium = media.card(kind, f"export-{name}")
    package = work / f"pulled-export-{name}"
    recording = medium.folder / "VX350/record" / RECORDINGS[0]
    # A few frames copied into the working folder: the package is half made.
    original = work / f".movra-partial-{package.name}" / "original"
    status, out, err = pull_during(
        cli, medium, pull, ["export", recording, package],
        lambda _: original.is_dir() and len(list(original.iterdir())) >= 5)
    medium.undo()
    expect(status == 2, f"exit status {status}")
    expect(CARD_LOST in err, f"not the card's error: {err}")
    left = [p.name for p in work.iterdir() if p.name.endswith(package.name)]
    expect(not left, f"left behind: {left}")


def check_pulls(cli, media, card_source, work):
    """The card pulled during the check, the backup and the export, both ways, on both file
    systems, a fresh card each time. Every case runs; the failures are told together."""
    size = card_size(card_source)
    pulls = {"FUSE process ended": ("ended", Medium.end_fuse_process),
             "unmounted": ("unmounted", Medium.unmount)}
    operations = {"check": pulled_check, "backup": pulled_backup, "export": pulled_export}
    failures = []
    for kind in ["FAT32", "exFAT"]:
        for pull_name, (label, pull) in pulls.items():
            for operation, run_case in operations.items():
                case = f"{operation}, {kind}, {pull_name}"
                try:
                    run_case(cli, media, kind, f"{kind}-{label}", pull, size, work)
                    print(f"{case}: stopped with the card's error")
                except Failure as failure:
                    failures.append(f"{case}: {failure}")
    expect(not failures, "\n".join(failures))


def pull_during(cli, medium, pull, args, under_way):
    """Starts movra-cli, pulls the card once under_way(pid) says the work is in its middle, and
    returns what it said (shown in the test's output)."""
    process = cli.start(*args)
    try:
        deadline = time.monotonic() + STEP_SECONDS
        while process.poll() is None and not under_way(process.pid):
            expect(time.monotonic() < deadline, f"movra-cli {args[0]} got nowhere")
            time.sleep(0.002)
        # Held still while the card goes, so that the rest of the work meets the pulled card
        # however fast the machine is.
        process.send_signal(signal.SIGSTOP)
        expect(process.poll() is None,
               f"movra-cli {args[0]} ended before the card was pulled: the card is too small")
        try:
            pull(medium)
        finally:
            process.send_signal(signal.SIGCONT)
        out, err = process.communicate(timeout=STEP_SECONDS)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    err = "".join(line for line in err.splitlines(keepends=True) if "XDG_RUNTIME_DIR" not in line)
    print(f"$ movra-cli {' '.join(map(str, args))}  # {medium.kind}, pulled\n{out}{err}"
          f"exit status {process.returncode}")
    return process.returncode, out, err


def card_size(card_source):
    return sum(p.stat().st_size for p in card_source.rglob("*") if p.is_file())


def stop_on_signal(number, _frame):
    raise Failure(f"stopped by {signal.Signals(number).name}")


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    cli = Cli(sys.argv[1])
    reason = why_fuse_cannot_be_used()
    if reason is not None:
        if os.environ.get("MOVRA_REQUIRE_REAL_CARD"):
            print(f"FAIL: FUSE cannot be used here, and MOVRA_REQUIRE_REAL_CARD asks for it: "
                  f"{reason}")
            return 1
        print(f"SKIP: {reason}")
        return SKIP

    # A limit of its own below ctest's, so that the mounts are undone before anyone kills it.
    signal.signal(signal.SIGALRM, stop_on_signal)
    signal.signal(signal.SIGTERM, stop_on_signal)
    signal.alarm(LIMIT_SECONDS)
    root = Path(tempfile.mkdtemp(prefix="movra-realcard-"))
    try:
        with Media(root) as media:
            card_source = sample_card(sys.argv[2], root)
            media.write_cards(card_source)
            work = root / "work"
            work.mkdir()
            for kind in ["FAT32", "exFAT"]:
                medium = media.card(kind, f"card-{kind}")
                check_on_card(cli, medium, card_source, work)
                medium.undo()
                print(f"{kind}: list, check, backup twice, export and settings pass")
            check_pulls(cli, media, card_source, work)
    except (Failure, OSError, shutil.Error, subprocess.SubprocessError) as failure:
        print(f"FAIL: {str(failure)[:4000]}")
        return 1
    finally:
        signal.alarm(0)
        still = [line for line in open("/proc/self/mountinfo", encoding="utf-8",
                                       errors="replace") if str(root) in line]
        if not still:
            shutil.rmtree(root, ignore_errors=True)
        else:
            print(f"mounts left under {root}: {still}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
