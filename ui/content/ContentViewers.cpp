/*
 * Maps a content type to its viewer class and installs that mapping in UiServices, where
 * TMainDataModule::ShowContent fetches it. The opener returns only when the modal viewer has
 * closed.
 */
#include "ui/content/ContentViewers.h"

#include "ui/UiServices.h"
#include "ui/content/BitmapViewer.h"
#include "ui/content/MPGViewer.h"
#include "ui/content/MainDataModule.h"
#include "ui/content/PdfViewer.h"

namespace {

void openContentViewer(QObject* owner, int type, const QString& name, const QByteArray& data) {
    switch (type) {
    case 1:
        TBaseViewerForm::ShowViewer<TPDFViewerForm>(owner, type, name, data);
        break;
    case 2:
    case 3:
    case 4:
        TBaseViewerForm::ShowViewer<TBitmapViewerForm>(owner, type, name, data);
        break;
    case 5:
        TBaseViewerForm::ShowViewer<TMPGViewerForm>(owner, type, name, data);
        break;
    // A type beyond ctMpeg needs a case here and a wider range check in ShowContent.
    default:
        break;
    }
}

} // namespace

void RegisterContentViewers() {
    UiServices().ContentViewerOpener = openContentViewer;
}
