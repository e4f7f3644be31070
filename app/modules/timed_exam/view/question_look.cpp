#include "app/modules/timed_exam/view/question_look.h"

#include "app/services/device/device_performance.h"

QuestionLook tieredAttemptQuestionLook() {
    QuestionLook look;
    look.wideFrom = 1300;
    look.stemFont = 16;
    look.wideStemFont = 20;
    // Full-size pictures cost a low-tier device more memory than a phone-wide stem needs.
    look.stemImageDecodeWidth = DevicePerformance::imageMemCacheWidth();
    look.stemImagesFitWidth = true;
    look.stemImageMaxCoverZoom = 2;
    look.skipUnfetchableStemImages = true;
    look.optionImageMaxFittedZoom = 3;
    look.optionImageWidthShare = 0.6;
    look.optionTextWidthShare = 0.7;
    return look;
}
