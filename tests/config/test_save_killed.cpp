#include "ChildProcess.h"
#include "QuaroIni.h"
#include "TempPrefix.h"
#include "config/IniProfile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <chrono>
#include <gtest/gtest.h>

using kovaconf::config::writePrivateProfileString;
using kovaconf::testing::QuaroIni;
using kovaconf::testing::runAndKill;
using kovaconf::testing::TempPrefix;

namespace {

const QString quaroPath = QStringLiteral("drive_c/WINDOWS/QUARO.INI");

const QString firstName = QStringLiteral("Rossi Mario");
const QString secondName = QStringLiteral("Bianchi Srl nuova denominazione");

// A QUARO.INI of about 60 KB: the full file plus a hundred import applications and the
// long notes an installation gathers over the years.
QByteArray realisticQuaroIni() {
    QuaroIni ini = QuaroIni::full(QStringLiteral("vecchio"));
    ini.set(QStringLiteral("Licenza"), QStringLiteral("Denominazione"), firstName);
    for (int i = 1; i <= 100; ++i) {
        const QString n = QString::number(i);
        ini.set(QStringLiteral("Applicativi"), QStringLiteral("Appl") + n + QStringLiteral(".Name"),
                QStringLiteral("Gestionale contabile ") + n);
        ini.set(QStringLiteral("Applicativi"), QStringLiteral("Appl") + n + QStringLiteral(".Path"),
                QStringLiteral("\\\\SERVER\\CONTABILITA\\DITTE\\ARCHIVIO") + n);
    }
    for (int i = 1; i <= 800; ++i)
        ini.set(QStringLiteral("Storico"), QStringLiteral("Nota") + QString::number(i),
                QStringLiteral("Pratica inviata alla CCIAA di Milano, protocollo ") +
                    QString::number(100000 + i));
    return ini.bytes();
}

QStringList temporaryFiles(const TempPrefix& prefix) {
    return QDir(prefix.path(QStringLiteral("drive_c/WINDOWS")))
        .entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden);
}

bool save(const TempPrefix& prefix, const QString& value) {
    return writePrivateProfileString(QStringLiteral("Licenza"), QStringLiteral("Denominazione"),
                                     value, prefix.path(quaroPath));
}

} // namespace

// Every save is killed at a random moment of its run: the file is always the old or the new
// content, and the next save clears what the killed ones left.
TEST(KilledSave, FileIsOldOrNewAndNextSaveLeavesNoTemporary) {
    const TempPrefix prefix;
    const QByteArray first = realisticQuaroIni();
    ASSERT_GT(first.size(), 55 * 1024);
    prefix.writeFile(quaroPath, first);
    ASSERT_TRUE(save(prefix, secondName));
    const QByteArray second = prefix.readFile(quaroPath);
    ASSERT_TRUE(save(prefix, firstName));
    ASSERT_EQ(prefix.readFile(quaroPath), first) << "the fixture must name the first value";

    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(save(prefix, secondName));
    ASSERT_TRUE(save(prefix, firstName));
    // Forking adds its own time; the delays cover the whole run of one save and a margin.
    const qint64 window = std::max<qint64>(2000, timer.nsecsElapsed() / 1000);

    int killed = 0;
    for (int round = 0; round < 300; ++round) {
        const QByteArray before = prefix.readFile(quaroPath);
        const QString wanted = before == first ? secondName : firstName;
        const auto delay =
            std::chrono::microseconds(QRandomGenerator::global()->bounded(window * 2));
        killed += runAndKill([&] { save(prefix, wanted); }, delay) ? 1 : 0;
        const QByteArray after = prefix.readFile(quaroPath);
        ASSERT_TRUE(after == first || after == second) << "round " << round;
    }
    RecordProperty("killed", killed);
    ASSERT_TRUE(save(prefix, QStringLiteral("Verdi Anna")));
    EXPECT_EQ(temporaryFiles(prefix), QStringList());
}
