// The addresses of the filing service the loader normalises and defaults to: settings of
// the prefix ([filingService] of kovaconf.ini) with the service's public addresses as defaults.
#pragma once

#include <QString>

namespace kovaconf::config::filingService {

// The web address in its old form, a host name without a scheme ("legacyAddress").
QString legacyAddress();

// The HTTPS address that replaces the old form ("address").
QString address();

// The PDF/A page: an HTTPS address on the web-application host ("pdfaHost") with the
// page's fixed path and query.
QString pdfaPage();

} // namespace kovaconf::config::filingService
