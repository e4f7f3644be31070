#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <functional>

// A PDF the app made (a mock's analysis, an AI revision sheet, the monthly progress report) in
// the app: the title, "Save a copy" and a share action in the bar, the document in the host's
// PDF view (pages in one vertical scroll). "Save a copy" puts a copy where the student chooses;
// a file made only for the viewer is removed when the viewer closes, so such files do not pile
// up.
class APP_EXPORT PdfViewerScreen : public QWidget {
    Q_OBJECT
public:
    // Makes the embedded view for a file; the default asks the running engine for the host's
    // "pelskora/pdf_view" platform view (null when there is none).
    using ViewFactory = std::function<QWidget*(const QVariantMap& params, QWidget* parent)>;
    static void setViewFactory(ViewFactory factory);

    // Where "Save a copy" writes: given the suggested file name, the chosen path (empty:
    // cancelled). The default asks with the system's save dialog.
    using SaveDestination = std::function<QCoro::Task<QString>(QWidget* context, QString suggestedName)>;
    static void setSaveDestination(SaveDestination chooser);

    // How the viewer tells the student what became of a save or a share ("PDF saved.").
    using Notice = std::function<void(QWidget* context, const QString& message)>;

    struct Options {
        // The suggested name of a saved copy; empty: no "Save a copy" action.
        QString saveName;
        // The file was made for this viewer only: it is removed when the viewer closes.
        bool removeOnClose = false;
        // The caller's own way of showing a short message; unset: the kit's snack bar.
        Notice notice;
    };

    PdfViewerScreen(QString path, QString title, Options options, QWidget* parent = nullptr);
    ~PdfViewerScreen() override;

    QString path() const { return path_; }
    // The embedded view, or null when the host offers none (a plain note shows instead).
    QWidget* documentView() const { return view_; }

    // Opens the viewer as a page over `context`.
    static void open(QWidget* context, const QString& path, const QString& title, Options options);

    // Copies the file where the student chooses and says whether it was saved.
    QCoro::Task<void> saveCopy();

private:
    QCoro::Task<void> share();
    void notify(const QString& message, bool ok);

    QString path_;
    QString title_;
    Options options_;
    QWidget* view_ = nullptr;
    bool saving_ = false;
};
