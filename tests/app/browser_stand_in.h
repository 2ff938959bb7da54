// SPDX-License-Identifier: MIT
// Stands in for the user's web browser while it lives.
#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

namespace corvalen::test {

// Stands in for the user's web browser while it lives: the program's requests to open an
// address of the scheme (by default the web site's) come here and are recorded, and nothing
// opens.
class BrowserStandIn : public QObject {
    Q_OBJECT

  public:
    BrowserStandIn();
    explicit BrowserStandIn(const QString& scheme);
    ~BrowserStandIn() override;
    BrowserStandIn(const BrowserStandIn&) = delete;
    BrowserStandIn& operator=(const BrowserStandIn&) = delete;

    [[nodiscard]] const QList<QUrl>& Requests() const { return requests_; }

  public slots:
    void Open(const QUrl& url) { requests_ << url; }

  private:
    QString scheme_;
    QList<QUrl> requests_;
};

}  // namespace corvalen::test
