#pragma once

// Stand-in for the path-time diagram window until it is built: showing it records the document.

class QWidget;
class TLZelCAD;

class TStateDiagramForm {
public:
    static void ShowDiagram(QWidget* owner, TLZelCAD* document) {
        (void)owner;
        LastShown() = document;
    }
    static TLZelCAD*& LastShown() {
        static TLZelCAD* document = nullptr;
        return document;
    }
};
