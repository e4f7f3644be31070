#pragma once
#include <QCoroTask>
#include <QStringList>
#include <QWidget>

#include "app/modules/reading_feed/store/testimonial_service.h"

class QVBoxLayout;
class QLineEdit;
namespace sheet_parts {
class CtaButton;
class NoteField;
}  // namespace sheet_parts

// The review form: rating, review text, exam, rank, year, speciality, institute, preparation
// time, the features that helped and the mock journey. "Submit for review" sends it for
// moderation; on success the sheet closes with true, on failure it stays as typed.
class WriteReviewSheet : public QWidget {
    Q_OBJECT
public:
    explicit WriteReviewSheet(TestimonialService service, QWidget* parent = nullptr);

    int rating() const { return rating_; }
    void setRating(int rating);
    QString exam() const { return exam_; }
    void setExam(const QString& exam);
    const QStringList& pickedFeatures() const { return features_; }
    void toggleFeature(const QString& feature);
    bool submitting() const { return submitting_; }
    // The draft as it would be sent now.
    TestimonialDraft draft() const;
    void submit();

private:
    QCoro::Task<void> send();
    void rebuildRating();
    void rebuildExams();
    void rebuildFeatures();
    QLineEdit* line(const QString& name, const QString& hint, QVBoxLayout* column, const QString& label);

    TestimonialService service_;
    int rating_ = 5;
    QString exam_ = QStringLiteral("NEET SS");
    QStringList features_;
    bool submitting_ = false;
    QWidget* ratingRow_ = nullptr;
    QWidget* examRow_ = nullptr;
    QWidget* featureBox_ = nullptr;
    sheet_parts::NoteField* review_ = nullptr;
    sheet_parts::NoteField* journey_ = nullptr;
    QLineEdit* air_ = nullptr;
    QLineEdit* year_ = nullptr;
    QLineEdit* speciality_ = nullptr;
    QLineEdit* institute_ = nullptr;
    QLineEdit* duration_ = nullptr;
    sheet_parts::CtaButton* submitButton_ = nullptr;
};
