// SPDX-License-Identifier: MIT
// Implements installed_file.h: A file the package installs, found relative to the program's folder.
#include "app/platform/installed_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace corvalen {

QString InstalledFile(const QString& fromProgram, const QString& inBuildTree) {
    QString installed =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') + fromProgram);
    if (QFileInfo::exists(installed)) return installed;
    if (QFileInfo::exists(inBuildTree)) return inBuildTree;
    return {};
}

}  // namespace corvalen
