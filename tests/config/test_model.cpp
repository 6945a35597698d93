/*
 * Unit tests for the in-memory properties of clsElabFileIni and for the per-thread instance that
 * sharedIni returns. Two tables pair each property's getter and setter as member pointers, so one
 * loop puts every property through the same cases. The tests check four things. Values start as
 * empty but non-null text. Setters turn any QVariant into text, and directory properties also get
 * a trailing backslash. Indexed properties accept 0 to 100 and throw KovaError 9 outside that
 * range. Each thread keeps its own instance until resetSharedIni discards it.
 */
#include "config/SharedIni.h"
#include "config/clsElabFileIni.h"

#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using kovaconf::KovaError;
using kovaconf::config::clsElabFileIni;

namespace {

// Links the property name, used only in trace output, to its getter and setter, so the loops can
// call (model.*get)() without naming each property.
struct PlainProperty {
    const char* name;
    QString (clsElabFileIni::*get)() const;
    void (clsElabFileIni::*set)(const QVariant&);
    // When true, the setter test expects the asDirectory column: the stored text ends with exactly
    // one backslash.
    bool directory;
};

// A property missing from this table is not covered by the loops below, which check only the
// entries listed here.
const PlainProperty plainProperties[] = {
    {"FlagParcellazione", &clsElabFileIni::FlagParcellazione, &clsElabFileIni::setFlagParcellazione,
     false},
    {"PrgDir", &clsElabFileIni::PrgDir, &clsElabFileIni::setPrgDir, true},
    {"ProgFirma", &clsElabFileIni::ProgFirma, &clsElabFileIni::setProgFirma, false},
    {"DatabaseDirPrt", &clsElabFileIni::DatabaseDirPrt, &clsElabFileIni::setDatabaseDirPrt, true},
    {"TMDatabaseDirPrt", &clsElabFileIni::TMDatabaseDirPrt, &clsElabFileIni::setTMDatabaseDirPrt,
     true},
    {"DatabaseDirFDR", &clsElabFileIni::DatabaseDirFDR, &clsElabFileIni::setDatabaseDirFDR, true},
    {"TMDatabaseDirFDR", &clsElabFileIni::TMDatabaseDirFDR, &clsElabFileIni::setTMDatabaseDirFDR,
     true},
    {"DatabaseDirTab", &clsElabFileIni::DatabaseDirTab, &clsElabFileIni::setDatabaseDirTab, true},
    {"DatabaseDirAna", &clsElabFileIni::DatabaseDirAna, &clsElabFileIni::setDatabaseDirAna, true},
    {"TMDatabaseDirAna", &clsElabFileIni::TMDatabaseDirAna, &clsElabFileIni::setTMDatabaseDirAna,
     true},
    {"TelDir", &clsElabFileIni::TelDir, &clsElabFileIni::setTelDir, true},
    {"DocDir", &clsElabFileIni::DocDir, &clsElabFileIni::setDocDir, true},
    {"Homedir", &clsElabFileIni::Homedir, &clsElabFileIni::setHomedir, true},
    {"ArchDir", &clsElabFileIni::ArchDir, &clsElabFileIni::setArchDir, true},
    {"TipoInst", &clsElabFileIni::TipoInst, &clsElabFileIni::setTipoInst, false},
    {"KovaVer", &clsElabFileIni::KovaVer, &clsElabFileIni::setKovaVer, false},
    {"KovaUpdate", &clsElabFileIni::KovaUpdate, &clsElabFileIni::setKovaUpdate, false},
    {"LicDenom", &clsElabFileIni::LicDenom, &clsElabFileIni::setLicDenom, false},
    {"UserId", &clsElabFileIni::UserId, &clsElabFileIni::setUserId, false},
    {"LicEmail", &clsElabFileIni::LicEmail, &clsElabFileIni::setLicEmail, false},
    {"SitoInvio", &clsElabFileIni::SitoInvio, &clsElabFileIni::setSitoInvio, false},
    {"Sitopdfa", &clsElabFileIni::Sitopdfa, &clsElabFileIni::setSitopdfa, false},
    {"GestorePosta", &clsElabFileIni::GestorePosta, &clsElabFileIni::setGestorePosta, false},
    {"TelDrive", &clsElabFileIni::TelDrive, &clsElabFileIni::setTelDrive, true},
    {"Visualizza_first", &clsElabFileIni::Visualizza_first, &clsElabFileIni::setVisualizza_first,
     false},
    {"Visualizza_Dimport", &clsElabFileIni::Visualizza_Dimport,
     &clsElabFileIni::setVisualizza_Dimport, false},
    {"ErrDataReport", &clsElabFileIni::ErrDataReport, &clsElabFileIni::setErrDataReport, false},
    {"GestionePagamento", &clsElabFileIni::GestionePagamento, &clsElabFileIni::setGestionePagamento,
     false},
};

// Same pairing for properties that take an index. These have no directory form, so there is no
// flag.
struct IndexedProperty {
    const char* name;
    QString (clsElabFileIni::*get)(int) const;
    void (clsElabFileIni::*set)(int, const QVariant&);
};

const IndexedProperty indexedProperties[] = {
    {"GestioneCCSede", &clsElabFileIni::GestioneCCSede, &clsElabFileIni::setGestioneCCSede},
    {"GestioneCCBollo", &clsElabFileIni::GestioneCCBollo, &clsElabFileIni::setGestioneCCBollo},
    {"GestioneCCEstremi", &clsElabFileIni::GestioneCCEstremi,
     &clsElabFileIni::setGestioneCCEstremi},
    {"CompName", &clsElabFileIni::CompName, &clsElabFileIni::setCompName},
    {"CompLoc", &clsElabFileIni::CompLoc, &clsElabFileIni::setCompLoc},
    {"CompVer", &clsElabFileIni::CompVer, &clsElabFileIni::setCompVer},
    {"AppName", &clsElabFileIni::AppName, &clsElabFileIni::setAppName},
    {"AppLoc", &clsElabFileIni::AppLoc, &clsElabFileIni::setAppLoc},
    {"AppPath", &clsElabFileIni::AppPath, &clsElabFileIni::setAppPath},
    {"AppMethod", &clsElabFileIni::AppMethod, &clsElabFileIni::setAppMethod},
};

// Returns the number of the KovaError that the action throws, or 0 when the action ends normally.
// Other exception types are not caught and fail the test. A thrown error number of 0 would read as
// "no error".
int errorNumberOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const KovaError& error) {
        return error.number();
    }
    return 0;
}

} // namespace

// QString::isEmpty is true both for a null string and for "", so the isNull checks are needed to
// show that a default value is real empty text.
TEST(ModelProperties, StartAsEmptyTextNotAbsent) {
    clsElabFileIni model;
    for (const PlainProperty& property : plainProperties) {
        SCOPED_TRACE(property.name);
        EXPECT_TRUE((model.*property.get)().isEmpty());
        EXPECT_FALSE((model.*property.get)().isNull());
    }
    EXPECT_FALSE(model.StampanteV().isNull());
    for (const IndexedProperty& property : indexedProperties) {
        SCOPED_TRACE(property.name);
        // The two ends of the accepted range. Index 0 must be non-null and index 100 empty, so
        // both ends exist before anything is stored.
        EXPECT_FALSE((model.*property.get)(0).isNull());
        EXPECT_TRUE((model.*property.get)(100).isEmpty());
    }
}

TEST(ModelProperties, SettersStoreTextAndDirectoriesEndWithBackslash) {
    struct Case {
        QVariant value;
        QString asText;
        QString asDirectory;
    };
    // Each row gives the input, the expected plain result and the expected directory result. For
    // example, QVariant(12) is stored as "12" or "12\\". "C:\\APP\\" keeps its single backslash.
    // Both an empty string and a null QVariant become "" or a lone "\\". Booleans become "True"
    // and "False", capitalised, and inner spaces are kept.
    const Case cases[] = {
        {QStringLiteral("C:\\APP"), QStringLiteral("C:\\APP"), QStringLiteral("C:\\APP\\")},
        {QStringLiteral("C:\\APP\\"), QStringLiteral("C:\\APP\\"), QStringLiteral("C:\\APP\\")},
        {QStringLiteral(""), QStringLiteral(""), QStringLiteral("\\")},
        {QVariant(), QStringLiteral(""), QStringLiteral("\\")},
        {QVariant(12), QStringLiteral("12"), QStringLiteral("12\\")},
        {QVariant(true), QStringLiteral("True"), QStringLiteral("True\\")},
        {QVariant(false), QStringLiteral("False"), QStringLiteral("False\\")},
        {QStringLiteral(" spazi "), QStringLiteral(" spazi "), QStringLiteral(" spazi \\")},
    };
    for (const PlainProperty& property : plainProperties) {
        for (const Case& c : cases) {
            // QVariant::toString gives "" for the null variant, so that case shows in the trace as
            // "<name> <- ".
            SCOPED_TRACE(std::string(property.name) + " <- " + c.value.toString().toStdString());
            // A fresh model for each case, so a value stored by an earlier case cannot affect what
            // the getter returns.
            clsElabFileIni model;
            (model.*property.set)(c.value);
            const QString stored = (model.*property.get)();
            EXPECT_EQ(stored, property.directory ? c.asDirectory : c.asText);
            EXPECT_FALSE(stored.isNull());
        }
    }
}

// The printer property is not in the plain table. Its text is kept exactly, and storing a null
// QString still reads back as non-null empty text.
TEST(ModelProperties, PrinterNameIsStoredUnchanged) {
    clsElabFileIni model;
    model.setStampanteV(QStringLiteral("HP LaserJet 4000 Series PCL 5e"));
    EXPECT_EQ(model.StampanteV(), QStringLiteral("HP LaserJet 4000 Series PCL 5e"));
    model.setStampanteV(QString());
    EXPECT_FALSE(model.StampanteV().isNull());
}

// Stores at both ends of the range. The int 7 must read back as "7", and index 50, which was never
// set, as "".
TEST(ModelProperties, IndexedPropertiesHoldIndicesZeroToHundred) {
    for (const IndexedProperty& property : indexedProperties) {
        SCOPED_TRACE(property.name);
        clsElabFileIni model;
        (model.*property.set)(0, QStringLiteral("zero"));
        (model.*property.set)(100, 7);
        EXPECT_EQ((model.*property.get)(0), QStringLiteral("zero"));
        EXPECT_EQ((model.*property.get)(100), QStringLiteral("7"));
        EXPECT_EQ((model.*property.get)(50), QStringLiteral(""));
    }
}

TEST(ModelProperties, IndexOutsideTheTableRaisesError9) {
    for (const IndexedProperty& property : indexedProperties) {
        // Covers the values just outside each end of the range and the two 16-bit extremes. Both
        // the getter and the setter must throw 9.
        for (const int index : {-1, 101, 32767, -32768}) {
            SCOPED_TRACE(std::string(property.name) + "(" + std::to_string(index) + ")");
            clsElabFileIni model;
            EXPECT_EQ(errorNumberOf([&] { (model.*property.get)(index); }), 9);
            EXPECT_EQ(errorNumberOf([&] { (model.*property.set)(index, QStringLiteral("x")); }), 9);
        }
    }
}

// sharedIni returns a reference whose address stays the same within one thread. A QThread gets a
// different instance, and LicDenom is still empty there, so values do not cross threads.
// resetSharedIni drops the current thread's instance, so the next call gives an empty one. The
// second reset leaves nothing behind for later tests on this thread.
TEST(SharedIni, OneInstancePerThreadUntilReset) {
    using kovaconf::config::sharedIni;
    clsElabFileIni* first = &sharedIni();
    first->setLicDenom(QStringLiteral("Studio Rossi"));
    EXPECT_EQ(&sharedIni(), first);
    EXPECT_EQ(sharedIni().LicDenom(), QStringLiteral("Studio Rossi"));

    QString otherThreadValue;
    const clsElabFileIni* otherThreadInstance = nullptr;
    // The lambda captures by reference. Its results are read only after wait() returns, when the
    // thread has finished.
    std::unique_ptr<QThread> thread(QThread::create([&] {
        otherThreadInstance = &sharedIni();
        otherThreadValue = sharedIni().LicDenom();
    }));
    thread->start();
    thread->wait();
    EXPECT_NE(otherThreadInstance, first);
    EXPECT_EQ(otherThreadValue, QStringLiteral(""));

    kovaconf::config::resetSharedIni();
    EXPECT_EQ(sharedIni().LicDenom(), QStringLiteral(""));
    kovaconf::config::resetSharedIni();
}
