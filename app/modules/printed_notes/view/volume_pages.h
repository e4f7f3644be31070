#pragma once
// A printed book's look inside: the chapter index of one volume, and one chapter's PDF with zoom
// buttons. Both take everything from their route arguments.
#include <QCoroTask>
#include <QVariantList>
#include <QWidget>

class NotesPdfView;

class VolumeIndexScreen : public QWidget {
    Q_OBJECT
public:
    VolumeIndexScreen(QString volumeName, qint64 volumeNumber, QVariantList chapters, QWidget* parent = nullptr);
    // "Chapter 07": the chapter's own number padded to two digits.
    static QString chapterCaption(const QVariant& number);

private:
    QVariantList chapters_;
};

class ChapterDetailsScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr double kZoomStep = 0.25;
    static constexpr double kMinZoom = 1.0;
    static constexpr double kMaxZoom = 3.0;

    ChapterDetailsScreen(QString chapterName, QString chapterFile, qint64 chapterNumber, QWidget* parent = nullptr);

    double zoom() const { return zoom_; }
    void zoomIn() { setZoom(zoom_ + kZoomStep); }
    void zoomOut() { setZoom(zoom_ - kZoomStep); }
    // The next level held within 1.0 and 3.0.
    static double clampZoom(double zoom);

private:
    void setZoom(double zoom);
    double zoom_ = 1.0;
    NotesPdfView* pdf_ = nullptr;
};
