/*
 * Holds one process-wide title, created on first use, and answers Qt's application name while that
 * title is empty.
 */
#include "ui/ApplicationTitle.h"

#include <QCoreApplication>

namespace {

QString& applicationTitle() {
    static QString title;
    return title;
}

} // namespace

void SetApplicationTitle(const QString& title) {
    applicationTitle() = title;
}

QString ApplicationTitle() {
    return applicationTitle().isEmpty() ? QCoreApplication::applicationName() : applicationTitle();
}
