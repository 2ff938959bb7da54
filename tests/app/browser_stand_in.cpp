// SPDX-License-Identifier: MIT
// Implements browser_stand_in.h: stands in for the user's web browser while it lives.
#include "tests/app/browser_stand_in.h"

#include <QDesktopServices>

#include "website_url.h"

namespace corvalen::test {
namespace {

QString WebSiteScheme() { return QUrl(QString::fromUtf8(kWebSiteUrl)).scheme(); }

}  // namespace

BrowserStandIn::BrowserStandIn() : BrowserStandIn(WebSiteScheme()) {}

BrowserStandIn::BrowserStandIn(const QString& scheme) : scheme_(scheme) {
    QDesktopServices::setUrlHandler(scheme_, this, "Open");
}

BrowserStandIn::~BrowserStandIn() { QDesktopServices::unsetUrlHandler(scheme_); }

}  // namespace corvalen::test
