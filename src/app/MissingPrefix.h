// `kovaconf show` on a prefix that does not exist yet (a first start from the desktop's
// menu): a dialog says how to set one up and offers to create the demo installation there.
#pragma once

namespace kovaconf::app {

// True when the prefix exists, or has just been created as the demo installation from the
// dialog; false when the user closed the dialog or the demo could not be built (reported).
bool preparePrefixForShowing();

} // namespace kovaconf::app
