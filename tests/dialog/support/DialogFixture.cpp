/*
 * Gives dialog tests a configuration form on a freshly built demo prefix, plus helpers that drive
 * its controls by object name and that read and write the shared ini file. The constructor resets
 * the shared ini and builds the prefix, and load then creates, fills and shows the form; the
 * destructor destroys the form before resetting the ini again. The text helpers do nothing, or
 * return an empty string, when no line edit has the given name. An ini read maps an absent key to
 * an empty string through a marker value.
 */
#include "DialogFixture.h"

#include "config/IniProfile.h"
#include "config/SharedIni.h"
#include "demo/DemoPrefix.h"
#include "platform/WindowsPath.h"

#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>
#include <QTest>

namespace kovaconf::testing {

namespace {

const QString& iniFile() {
    static const QString path = QStringLiteral("C:\\WINDOWS\\QUARO.INI");
    return path;
}

// A key that no entry of the file can hold, to tell a missing key from an empty value.
const QString& missingMarker() {
    static const QString marker = QStringLiteral("<assente>");
    return marker;
}

} // namespace

DialogFixture::DialogFixture() {
    config::resetSharedIni();
    demo::buildDemoPrefix(prefix.root());
}

DialogFixture::~DialogFixture() {
    // The form is destroyed before the ini reset, the reverse of the order in the constructor.
    form.reset();
    config::resetSharedIni();
}

void DialogFixture::load(bool modoTM) {
    form = std::make_unique<dialog::frmConfigura>();
    // carica runs before show, so the form is already filled the first time it is displayed.
    form->carica(modoTM);
    form->show();
}

void DialogFixture::setText(const char* name, const QString& text) const {
    if (auto* edit = control<QLineEdit>(name))
        edit->setText(text);
}

void DialogFixture::type(const char* name, const QString& text) const {
    auto* edit = control<QLineEdit>(name);
    if (edit == nullptr)
        return;
    // Selecting all and pressing Delete empties the box through the keyboard; keyClicks then types
    // each character, so the box's own key handling applies to the text.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

QString DialogFixture::text(const char* name) const {
    const auto* edit = control<QLineEdit>(name);
    return edit == nullptr ? QString() : edit->text();
}

void DialogFixture::setIni(const QString& section, const QString& key, const QString& value) const {
    ASSERT_TRUE(config::writePrivateProfileString(section, key, value, iniFile()));
}

QString DialogFixture::ini(const QString& section, const QString& key) const {
    QString value;
    // 1024 is the buffer size passed on; the marker comes back only when the key is absent and is
    // turned into an empty string, which keeps an absent key apart from one that holds a value.
    config::getPrivateProfileString(section, key, missingMarker(), value, 1024, iniFile());
    return value == missingMarker() ? QString() : value;
}

QString DialogFixture::iniPath() const {
    return platform::toNativePath(iniFile());
}

QByteArray DialogFixture::iniBytes() const {
    QFile file(iniPath());
    // A missing or unreadable file gives empty bytes rather than an error.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void DialogFixture::pressOk() const {
    control<QAbstractButton>("cmdOk")->click();
}

void DialogFixture::pressAnnulla() const {
    control<QAbstractButton>("cmdAnnulla")->click();
}

} // namespace kovaconf::testing
