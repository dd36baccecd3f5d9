/*
 * Runs the drive listing against a mount table and a sysfs tree written into a temporary folder,
 * so that its answers do not depend on the machine's hardware. The tree is built once and then
 * only read, while the mount table is rewritten by the tests that need one; in the rows, $T stands
 * for the temporary folder. Results are turned back into short strings with $T in them and
 * compared in order. One test uses the machine's own drives and can check only general properties,
 * and the lookup of a path's drive runs on a fake with a short list set by the test.
 */
#include "platform/linux_drives.h"
#include "support/fake_platform.h"
#include "support/frame_builder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace movra;
using namespace movra::fixtures;

namespace {

// Mount table fields escape blanks and backslashes; the temporary folder could hold either.
QString escapeMountField(QString path) {
    // The backslash has to go first, because the other two escapes bring backslashes of their own.
    // "a b" becomes "a\040b"; with the blank replaced first it would end as "a\134040b".
    return path.replace(QLatin1Char('\\'), QStringLiteral("\\134"))
        .replace(QLatin1Char(' '), QStringLiteral("\\040"))
        .replace(QLatin1Char('\t'), QStringLiteral("\\011"));
}

} // namespace

// A sysfs tree laid out as the kernel does it, and a folder of mount points:
//   8:1    sda1, a partition of an internal disk (removable 0)
//   8:17   sdb1, a partition of a USB stick (removable 1 on the disk)
//   8:32   sdc, a USB floppy-like disk with no partition table; its dev/block entry is a folder
//   8:48   no sysfs entry at all
//   179:1  mmcblk0p1, a card in a built-in SD slot (removable 0, device type SD)
//   179:10 mmcblk1p2, soldered eMMC (device type MMC)
//   179:20 mmcblk2, an mmcblk disk whose device has no type file
class TestDrives : public QObject {
    Q_OBJECT

private:
    // Holds everything the tests write and is deleted with its contents when the test object goes.
    QTemporaryDir temp_;
    // Stands in for /sys. It is filled by initTestCase and shared by all rows, so a test that
    // changed it would affect those after it.
    QString sysfs_;
    // Path of the mount table file. It is not created by initTestCase: each test that uses it has
    // to bring it into the state it needs first.
    QString mountInfo_;

    // A failed QVERIFY in this and the next two helpers leaves only the helper. initTestCase goes
    // on with its next line, but is recorded as failed. No folder is made here, so writeFile has
    // to create the missing parents.
    void addDisk(const QString& devicePath, const QByteArray& removable) {
        QVERIFY(writeFile(sysfs_ + QStringLiteral("/devices/") + devicePath +
                              QStringLiteral("/removable"),
                          removable + '\n'));
    }
    // The partition's folder gets no "removable" file of its own, so the answer for a partition
    // has to come from the disk's folder above it. The content is 1 for every partition, whatever
    // its name says.
    void addPartition(const QString& devicePath) {
        QVERIFY(writeFile(sysfs_ + QStringLiteral("/devices/") + devicePath +
                              QStringLiteral("/partition"),
                          "1\n"));
    }
    // The target is relative to the folder the link lies in: from dev/block, "../../" leads back
    // to the sysfs root. That folder must exist before the first call, since making a link creates
    // no folders.
    void link(const QString& majorMinor, const QString& devicePath) {
        QVERIFY(QFile::link(QStringLiteral("../../devices/") + devicePath,
                            sysfs_ + QStringLiteral("/dev/block/") + majorMinor));
    }
    // The path goes in escaped, because the text is parsed as a mount table afterwards. The
    // parameter is a copy, so the caller's text keeps its $T.
    QString resolved(QString text) const {
        return text.replace(QStringLiteral("$T"), escapeMountField(temp_.path()));
    }
    // The way back from resolved(), but with the plain path, since the roots come out with their
    // escapes already decoded. A root in the temporary folder's "data" that is not removable
    // becomes "fixed $T/data/". The order is kept, so comparing the list also checks the sorting.
    QStringList describe(const QList<DriveInfo>& drives) const {
        QStringList described;
        for (const DriveInfo& drive : drives) {
            QString root = drive.root;
            root.replace(temp_.path(), QStringLiteral("$T"));
            described.append(
                (drive.removable ? QStringLiteral("removable ") : QStringLiteral("fixed ")) + root);
        }
        return described;
    }

private Q_SLOTS:
    // Qt Test runs this once before the other tests, and runs none of them if it fails.
    void initTestCase() {
        QVERIFY(temp_.isValid());
        sysfs_ = temp_.filePath(QStringLiteral("sys"));
        mountInfo_ = temp_.filePath(QStringLiteral("mountinfo"));
        QVERIFY(QDir().mkpath(sysfs_ + QStringLiteral("/dev/block")));

        // The link for 8:1 ends at sda1, one folder below the one that holds "removable".
        const QString sda = QStringLiteral("pci0000:00/0000:00:1f.2/ata1/host0/target0:0:0/"
                                           "0:0:0:0/block/sda");
        addDisk(sda, "0");
        addPartition(sda + QStringLiteral("/sda1"));
        link(QStringLiteral("8:1"), sda + QStringLiteral("/sda1"));

        // Same layout as sda; what makes the difference is the 1 on the disk.
        const QString sdb = QStringLiteral("pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host6/"
                                           "target6:0:0/6:0:0:0/block/sdb");
        addDisk(sdb, "1");
        addPartition(sdb + QStringLiteral("/sdb1"));
        link(QStringLiteral("8:17"), sdb + QStringLiteral("/sdb1"));

        // Here "removable" lies directly in the entry itself, so no step up to a parent is needed
        // to find it.
        QVERIFY(writeFile(sysfs_ + QStringLiteral("/dev/block/8:32/removable"), "1\n"));

        // With "removable" at 0, only the type file can show that this is a card. It lies in
        // mmc0:aaaa, two folders above mmcblk0, and is reached from the disk as device/type.
        const QString mmc0 = QStringLiteral("platform/soc/fe320000.mmc/mmc_host/mmc0");
        addDisk(mmc0 + QStringLiteral("/mmc0:aaaa/block/mmcblk0"), "0");
        QVERIFY(writeFile(sysfs_ + QStringLiteral("/devices/") + mmc0 +
                              QStringLiteral("/mmc0:aaaa/type"),
                          "SD\n"));
        // As in the kernel's tree, "device" leads back up to the card's own folder.
        QVERIFY(QFile::link(QStringLiteral("../../../mmc0:aaaa"),
                            sysfs_ + QStringLiteral("/devices/") + mmc0 +
                                QStringLiteral("/mmc0:aaaa/block/mmcblk0/device")));
        addPartition(mmc0 + QStringLiteral("/mmc0:aaaa/block/mmcblk0/mmcblk0p1"));
        link(QStringLiteral("179:1"), mmc0 + QStringLiteral("/mmc0:aaaa/block/mmcblk0/mmcblk0p1"));

        // "device" is a plain folder here instead of a link. The path device/type reads the same
        // either way.
        const QString mmc1 = QStringLiteral("platform/soc/fe340000.mmc/mmc_host/mmc1/mmc1:0001/"
                                            "block/mmcblk1");
        addDisk(mmc1, "0");
        QVERIFY(writeFile(
            sysfs_ + QStringLiteral("/devices/") + mmc1 + QStringLiteral("/device/type"), "MMC\n"));
        addPartition(mmc1 + QStringLiteral("/mmcblk1p2"));
        link(QStringLiteral("179:10"), mmc1 + QStringLiteral("/mmcblk1p2"));

        // This disk has neither a "device" entry nor a partition, and its link ends at the disk's
        // own folder.
        const QString mmc2 = QStringLiteral("platform/soc/fe360000.mmc/mmc_host/mmc2/mmc2:0001/"
                                            "block/mmcblk2");
        addDisk(mmc2, "0");
        link(QStringLiteral("179:20"), mmc2);

        // The folders the rows mount on below $T. "gone" is not among them, which the row about
        // the vanished mount point depends on.
        for (const char* folder : {"data", "media/u/USB", "media/u/MY CARD", "media/u/SD", "emmc",
                                   "floppy", "lost", "mystery", "a", "b", "tmp", "net", "fuse"})
            QVERIFY(QDir().mkpath(temp_.filePath(QString::fromLatin1(folder))));
        // A file and not a folder, for the row in which a single file is bind-mounted.
        QVERIFY(writeFile(temp_.filePath(QStringLiteral("hosts")), "127.0.0.1 localhost\n"));
    }

    // In a line such as "40 27 8:17 / $T/b rw - vfat /dev/sdb1 rw", 8:17 selects the sysfs entry,
    // the fifth field is the mount point, and the file system type follows the lone dash.
    void roots_data() {
        QTest::addColumn<QString>("mountInfo");
        QTest::addColumn<QStringList>("expected");

        // An overlay has no disk behind it and 0:30 has no entry in the sysfs tree, yet "/" must
        // be listed, as fixed. The text ends in a line break so that rows can append their own
        // lines.
        const QString overlayRoot = QStringLiteral(
            "27 1 0:30 / / rw,relatime - overlay overlay rw,lowerdir=/l,upperdir=/u,workdir=/w\n");
        const QString fixedRoot = QStringLiteral("fixed /");

        // The table gives the mount point without a closing slash; the root is expected with one.
        QTest::newRow("USB stick: the whole disk is marked removable")
            << overlayRoot + QStringLiteral("40 27 8:17 / $T/media/u/USB rw,nosuid shared:5 - vfat "
                                            "/dev/sdb1 rw\n")
            << QStringList{fixedRoot, QStringLiteral("removable $T/media/u/USB/")};
        // Two optional fields stand before the dash here, one in the row above and none in the row
        // below. The type therefore has to be found by the dash and not by counting fields.
        QTest::newRow("card in a built-in slot reports removable 0 but type SD")
            << overlayRoot +
                   QStringLiteral("40 27 179:1 / $T/media/u/SD rw shared:7 master:3 - exfat "
                                  "/dev/mmcblk0p1 rw\n")
            << QStringList{fixedRoot, QStringLiteral("removable $T/media/u/SD/")};
        QTest::newRow("internal disk")
            << overlayRoot + QStringLiteral("40 27 8:1 / $T/data rw - ext4 /dev/sda1 rw\n")
            << QStringList{fixedRoot, QStringLiteral("fixed $T/data/")};
        QTest::newRow("eMMC is an mmcblk disk of type MMC")
            << overlayRoot + QStringLiteral("40 27 179:10 / $T/emmc rw - ext4 /dev/mmcblk1p2 rw\n")
            << QStringList{fixedRoot, QStringLiteral("fixed $T/emmc/")};
        // Being an mmcblk disk is not enough to count as a card: without a type to read, the 0 in
        // "removable" decides.
        QTest::newRow("mmcblk disk without a device type")
            << overlayRoot + QStringLiteral("40 27 179:20 / $T/mystery rw - vfat /dev/mmcblk2 rw\n")
            << QStringList{fixedRoot, QStringLiteral("fixed $T/mystery/")};
        QTest::newRow("disk without partitions, sysfs entry is a folder")
            << overlayRoot + QStringLiteral("40 27 8:32 / $T/floppy rw - vfat /dev/sdc rw\n")
            << QStringList{fixedRoot, QStringLiteral("removable $T/floppy/")};
        // The drive is still listed; only the question whether it is removable falls back to no.
        QTest::newRow("device missing from sysfs counts as fixed")
            << overlayRoot + QStringLiteral("40 27 8:48 / $T/lost rw - ext4 /dev/sdd1 rw\n")
            << QStringList{fixedRoot, QStringLiteral("fixed $T/lost/")};
        // \040 is octal for 32, the blank. The folder exists only under the decoded name, so the
        // escape has to be undone before the mount point is looked up.
        QTest::newRow("escaped blank in the mount point")
            << overlayRoot +
                   QStringLiteral("40 27 179:1 / $T/media/u/MY\\040CARD rw - exfat /dev/mmcblk0p1 "
                                  "rw\n")
            << QStringList{fixedRoot, QStringLiteral("removable $T/media/u/MY CARD/")};
        // tmp, net, a and fuse all exist below $T, so a missing mount point cannot be the reason
        // they are left out.
        QTest::newRow("virtual and network file systems are no drives")
            << overlayRoot + QStringLiteral("21 27 0:20 / /proc rw,relatime - proc proc rw\n"
                                            "22 27 0:21 / /sys rw,relatime - sysfs sysfs rw\n"
                                            "23 27 0:38 / /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n"
                                            "40 27 0:45 / $T/tmp rw - tmpfs tmpfs rw,size=64k\n"
                                            "41 27 0:46 / $T/net rw - nfs4 server:/export rw\n"
                                            "42 27 0:47 / $T/a rw - cifs //server/share rw\n"
                                            "43 27 0:48 / $T/fuse rw - fuse.sshfs u@host: rw\n")
            << QStringList{fixedRoot};
        // The second line has the first as its parent, so sdb1 covers sda1. The folder must appear
        // once, with the answer for sdb1.
        QTest::newRow("later mount on the same folder wins")
            << overlayRoot + QStringLiteral("40 27 8:1 / $T/b rw - ext4 /dev/sda1 rw\n"
                                            "41 40 8:17 / $T/b rw - vfat /dev/sdb1 rw\n")
            << QStringList{fixedRoot, QStringLiteral("removable $T/b/")};
        // The tmpfs is no drive itself but still has to displace the one below it. Dropping such
        // lines before working out which mount is on top would leave sdb1 in the list.
        QTest::newRow("tmpfs mounted over a drive hides it")
            << overlayRoot + QStringLiteral("40 27 8:17 / $T/b rw - vfat /dev/sdb1 rw\n"
                                            "41 40 0:50 / $T/b rw - tmpfs tmpfs rw\n")
            << QStringList{fixedRoot};
        // Both devices would pass as drives. The first entry falls out because its mount point is
        // a file, the second because the folder does not exist.
        QTest::newRow("bind-mounted file and vanished mount point")
            << overlayRoot + QStringLiteral("40 27 8:1 /etc/hosts $T/hosts rw - ext4 /dev/sda1 rw\n"
                                            "41 27 8:17 / $T/gone rw - vfat /dev/sdb1 rw\n")
            << QStringList{fixedRoot};
        // In order: a single word, an empty line, too few fields, no dash, nothing after the dash,
        // a major number that is no number, no minor number, a relative mount point, and an escape
        // cut short. Entries 41 to 44 name a folder that exists, so accepting one would show as an
        // extra root. The last line is valid but has no line break, and must still be read.
        QTest::newRow("damaged lines are skipped")
            << overlayRoot + QStringLiteral("garbage\n"
                                            "\n"
                                            "40 27 8:17\n"
                                            "41 27 8:17 / $T/a rw shared:1 vfat /dev/sdb1 rw\n"
                                            "42 27 8:17 / $T/a rw -\n"
                                            "43 27 x:17 / $T/a rw - vfat /dev/sdb1 rw\n"
                                            "44 27 8 / $T/a rw - vfat /dev/sdb1 rw\n"
                                            "45 27 8:17 / relative/a rw - vfat /dev/sdb1 rw\n"
                                            "46 27 8:17 / $T/a\\04 rw - vfat /dev/sdb1 rw\n"
                                            "47 27 8:17 / $T/b rw - vfat /dev/sdb1 rw")
            << QStringList{fixedRoot, QStringLiteral("removable $T/b/")};
        // sysfs calls 8:17 removable, as the USB rows show, but for "/" that answer does not
        // count.
        QTest::newRow("root on a removable disk is still fixed")
            << QStringLiteral("27 1 8:17 / / rw - ext4 /dev/sdb1 rw\n") << QStringList{fixedRoot};
        // For an empty text roots() writes no file, so the table is missing, not merely empty.
        QTest::newRow("no mount table at all still lists the root")
            << QString() << QStringList{fixedRoot};
        QTest::newRow("sorted by path")
            << overlayRoot + QStringLiteral("40 27 8:17 / $T/media/u/USB rw - vfat /dev/sdb1 rw\n"
                                            "41 27 8:1 / $T/data rw - ext4 /dev/sda1 rw\n"
                                            "42 27 179:1 / $T/a rw - exfat /dev/mmcblk0p1 rw\n")
            << QStringList{fixedRoot, QStringLiteral("removable $T/a/"),
                           QStringLiteral("fixed $T/data/"),
                           QStringLiteral("removable $T/media/u/USB/")};
    }

    // The file left by the row before is removed first. The result of that is not checked, since
    // there may be none yet.
    void roots() {
        QFETCH(QString, mountInfo);
        QFETCH(QStringList, expected);
        QFile::remove(mountInfo_);
        if (!mountInfo.isEmpty())
            QVERIFY(writeFile(mountInfo_, resolved(mountInfo).toUtf8()));
        const LinuxDrives drives(mountInfo_, sysfs_);
        QCOMPARE(describe(drives.roots()), expected);
    }

    // The same object is asked before and after the table changes, so it has to read the table on
    // each call; one that kept the first answer would miss the card.
    void cardInsertedWhileRunning() {
        const QString before = resolved(QStringLiteral("27 1 0:30 / / rw - overlay overlay rw\n"));
        QVERIFY(writeFile(mountInfo_, before.toUtf8()));
        const LinuxDrives drives(mountInfo_, sysfs_);
        QCOMPARE(describe(drives.roots()), QStringList{QStringLiteral("fixed /")});

        const QString after =
            before +
            resolved(QStringLiteral("40 27 179:1 / $T/media/u/SD rw - vfat /dev/mmcblk0p1 rw\n"));
        QVERIFY(writeFile(mountInfo_, after.toUtf8()));
        QCOMPARE(
            describe(drives.roots()),
            (QStringList{QStringLiteral("fixed /"), QStringLiteral("removable $T/media/u/SD/")}));
    }

    // What is mounted here depends on the machine. "/" has to be there and come first in any case,
    // and every root has to end in a slash.
    void realMountTable() {
        const LinuxDrives drives;
        const QList<DriveInfo> roots = drives.roots();
        QVERIFY(!roots.isEmpty());
        QCOMPARE(roots.first().root, QStringLiteral("/"));
        for (qsizetype i = 0; i < roots.size(); ++i) {
            QVERIFY2(roots.at(i).root.endsWith(QLatin1Char('/')), qPrintable(roots.at(i).root));
            // The comparison is strict, so a root listed twice fails as well as one out of order.
            if (i > 0)
                QVERIFY(roots.at(i - 1).root < roots.at(i).root);
        }
    }

    // The rows are looked up among three roots: /media/u/CARD/ (removable), / and /media/ (both
    // fixed). The longest root that contains the path has to win.
    void rootOf_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("root");
        QTest::addColumn<bool>("removable");

        QTest::newRow("deep path on the card") << QStringLiteral("/media/u/CARD/VX350/record")
                                               << QStringLiteral("/media/u/CARD/") << true;
        QTest::newRow("the card's root itself")
            << QStringLiteral("/media/u/CARD/") << QStringLiteral("/media/u/CARD/") << true;
        QTest::newRow("the card's root without its slash")
            << QStringLiteral("/media/u/CARD") << QStringLiteral("/media/u/CARD/") << true;
        // The path begins with "/media/u/CARD" but not with "/media/u/CARD/". The closing slash of
        // the root is what keeps CARD2 apart, and /media/ is the next match.
        QTest::newRow("longer name is another folder")
            << QStringLiteral("/media/u/CARD2/VX350") << QStringLiteral("/media/") << false;
        QTest::newRow("prefix of a component does not match")
            << QStringLiteral("/mediaX/u/CARD") << QStringLiteral("/") << false;
        QTest::newRow("nested mount point wins")
            << QStringLiteral("/media/u/file.jpg") << QStringLiteral("/media/") << false;
        QTest::newRow("root fallback")
            << QStringLiteral("/home/u/Desktop") << QStringLiteral("/") << false;
        // Even with "/" among the drives, a path that does not start at the root belongs to none.
        QTest::newRow("relative path") << QStringLiteral("media/u/CARD") << QString() << false;
        QTest::newRow("empty path") << QString() << QString() << false;
    }

    void rootOf() {
        QFETCH(QString, path);
        QFETCH(QString, root);
        QFETCH(bool, removable);
        fakes::FakeDrives drives;
        // "/" stands between the other two, so neither the first nor the last match will do. For
        // /media/u/file.jpg the first match is "/", and for a path on the card the last is
        // /media/; both are wrong.
        drives.drives = {DriveInfo{QStringLiteral("/media/u/CARD/"), true},
                         DriveInfo{QStringLiteral("/"), false},
                         DriveInfo{QStringLiteral("/media/"), false}};
        QCOMPARE(drives.rootOf(path), root);
        QCOMPARE(drives.isRemovable(path), removable);
    }

    // A path that lies on no known drive gets an empty root and counts as not removable.
    void rootOfWithoutSystemRoot() {
        fakes::FakeDrives drives;
        drives.drives = {DriveInfo{QStringLiteral("/media/u/CARD/"), true}};
        QCOMPARE(drives.rootOf(QStringLiteral("/home/u")), QString());
        QVERIFY(!drives.isRemovable(QStringLiteral("/home/u")));
    }
};

// Runs on QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestDrives)
#include "test_drives.moc"
