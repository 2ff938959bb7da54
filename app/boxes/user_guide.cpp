// SPDX-License-Identifier: MIT
// Implements user_guide.h: opens the user guide installed with the program in the web browser.
#include "app/boxes/user_guide.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include "app/boxes/message_box.h"
#include "app/platform/installed_file.h"
#include "installed_paths.h"

namespace corvalen {

void OpenUserGuide() {
    const QString guide = InstalledFile(QString::fromUtf8(kUserGuideFromProgram),
                                        QString::fromUtf8(kUserGuideInBuildTree));
    if (guide.isEmpty()) {
        ShowMessageBox(QStringLiteral("The user guide is not installed."));
        return;
    }
    // The result is not examined: whatever the platform reports on failure is its own.
    QDesktopServices::openUrl(QUrl::fromLocalFile(guide));
}

}  // namespace corvalen
