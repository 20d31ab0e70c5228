#pragma once

class QSplitter;
class QWidget;

// Where the main window keeps room for the preview: the pane above the document tabs in the
// editing area's splitter, the tabs themselves, and the strip at the editing area's right.
struct PreviewPlaces {
    QWidget *host = nullptr;
    QSplitter *splitter = nullptr;
    QWidget *documents = nullptr;
    QWidget *strip = nullptr;
};
