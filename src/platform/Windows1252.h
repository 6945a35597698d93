// Windows-1252, the code page of an Italian Windows: the bytes of the registry file and of
// the "A" functions' strings. The table comes from Qt's codec; the functions are cheap enough
// to call once per name.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

namespace kovaconf::platform {

// Every byte has a character (the five bytes Windows leaves undefined map to U+0081 ...).
QString fromWindows1252(QByteArrayView bytes);
// The same into `text`, whose storage is reused when it is its own and large enough.
void assignFromWindows1252(QString& text, QByteArrayView bytes);

// nullopt when a character has no Windows-1252 byte.
std::optional<QByteArray> toWindows1252(QStringView text);
std::optional<char> toWindows1252(QChar character);

// As toWindows1252, with "?" for each character that has no byte, as the ANSI conversion of
// Windows does.
QByteArray toWindows1252Lossy(QStringView text);

} // namespace kovaconf::platform
