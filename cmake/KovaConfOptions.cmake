# Every target of the project links kovaconf_options: it carries the language
# standard, the warning policy and the strict Qt string defines.
add_library(kovaconf_options INTERFACE)
target_compile_features(kovaconf_options INTERFACE cxx_std_20)
target_compile_options(kovaconf_options INTERFACE
  -Wall -Wextra -Wpedantic -Werror -Wshadow -Wnon-virtual-dtor -Wold-style-cast)
target_compile_definitions(kovaconf_options INTERFACE
  QT_NO_CAST_FROM_ASCII
  QT_NO_CAST_TO_ASCII
  QT_NO_CAST_FROM_BYTEARRAY
  QT_NO_URL_CAST_FROM_STRING
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
  QT_NO_FOREACH
  QT_NO_KEYWORDS
  QT_USE_QSTRINGBUILDER)
