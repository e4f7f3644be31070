#pragma once
#include <QCoroTask>
#include <QWidget>
#include <optional>

#include "app/modules/featured/featured.h"

// One featured notes PDF ("featurednotes"): its title and a Download action that saves the PDF
// in the program's documents folder under a plain name made from its address.
class FeaturedNotesView : public QWidget {
    Q_OBJECT
public:
    explicit FeaturedNotesView(std::optional<featured_list_model::Pdfs> notes, QWidget* parent = nullptr);
    QString downloadUrl() const;
    QString fileName() const { return fileName_; }
    // Fetches and saves the PDF; the saved file's path, or empty on failure (and without the
    // storage permission, which sends the student to the app's settings).
    QCoro::Task<QString> downloadPdf();
    // Whether the platform granted the storage permission asked for on opening.
    bool permissionGranted() const { return granted_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> requestStorage();
    bool started_ = false;
    bool granted_ = false;
    std::optional<featured_list_model::Pdfs> notes_;
    QString downloadPath_;
    QString fileName_;
    bool busy_ = false;
};
