#include "browser_stand_in.h"

#include <QDesktopServices>

#include "website_url.h"

namespace corvalen::test {
namespace {

QString WebSiteScheme() { return QUrl(QString::fromUtf8(WebSiteUrl)).scheme(); }

}  // namespace

BrowserStandIn::BrowserStandIn() { QDesktopServices::setUrlHandler(WebSiteScheme(), this, "Open"); }

BrowserStandIn::~BrowserStandIn() { QDesktopServices::unsetUrlHandler(WebSiteScheme()); }

}  // namespace corvalen::test
