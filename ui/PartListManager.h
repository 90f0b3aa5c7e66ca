#pragma once

// Stand-in for the parts list of a tab's "Stückliste" page until the parts list is built: it knows its
// document and counts its refreshes and rebuilt grids, so the main window's calls can be followed.

#include <QWidget>

class TLZelCAD;

class TPartListManager : public QWidget {
    Q_OBJECT
public:
    explicit TPartListManager(QWidget* owner) : QWidget(owner) {}

    TLZelCAD* GetDocument() const { return m_document; }
    void SetDocument(TLZelCAD* document) { m_document = document; }
    // Rebuilds the list from the document.
    void Refresh() { ++m_refreshCount; }
    // Empties the list.
    void Clear() { m_refreshCount = 0; }
    void UpdateColumnCaptions() {}
    // Builds the grid anew, as the program settings shape it.
    void RecreateGrid() { ++m_recreateCount; }
    int RefreshCount() const { return m_refreshCount; }
    int RecreateCount() const { return m_recreateCount; }

private:
    TLZelCAD* m_document = nullptr;
    int m_refreshCount = 0;
    int m_recreateCount = 0;
};
