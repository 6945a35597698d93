// The companion control dunbelgestionepratiche.ocx: its fixed class identifier and the
// tail of the path it is registered from, which marks the shared installation folder.
#pragma once

#include <QLatin1String>

namespace kovaconf::config::companionControl {

inline constexpr QLatin1String classId("{5B1E7C42-3A9D-4F06-8E2B-D47C19A0F6E3}");

// Looked for in the lower-cased registered path; what precedes it is the installation folder.
inline constexpr QLatin1String setupMarker("\\setup\\dunbelgestionepratiche.ocx");

} // namespace kovaconf::config::companionControl
