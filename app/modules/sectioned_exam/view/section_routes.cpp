/*
 * Builds the table that ties the route names of the section-wise mock to their screens. Each row
 * carries two functions over the same arguments: the first creates the screen, the second only
 * checks the arguments and creates no widget. Two rows read separate values from a map, while the
 * hub and attempt rows take one ready-made struct stored under kArgsKey.
 */
#include "app/modules/sectioned_exam/view/section_routes.h"

#include "app/modules/sectioned_exam/view/section_exam_screen.h"
#include "app/modules/sectioned_exam/view/section_list_screen.h"
#include "app/modules/sectioned_exam/view/section_question_pallet.h"
#include "app/modules/sectioned_exam/view/start_section_instruction_screen.h"

namespace sectioned_exam {

QList<RouteRow> routeRows() {
    return {
        RouteRow{QStringLiteral("startsectioninstructionscreen"), ArgumentShape::map, RouteTransition::slide, true,
                 [](const RouteArgs& args) -> QWidget* {
                     // The screen is created without a parent, so the caller of this function has
                     // to take it over.
                     return new StartSectionInstructionScreen(StartSectionInstructionScreen::Args::fromMap(args.map()));
                 },
                 [](const RouteArgs& args) {
                     // Texts and flags when present; a paper of another kind fails the route.
                     args.checkOptional({.texts = {"id", "pausedUserExamId", "type", "pausedAt"}, .booleans = {"isPractice"}});
                     // The parsed result is dropped; the call is here only for the failure it can
                     // raise. The screen's own function parses the map again.
                     StartSectionInstructionScreen::Args::fromMap(args.map());
                 }},
        RouteRow{QStringLiteral("sectionquestionpallet"), ArgumentShape::map, RouteTransition::slide, true,
                 [](const RouteArgs& args) -> QWidget* { return new SectionQuestionPallet(SectionQuestionPallet::Args::fromMap(args.map())); },
                 [](const RouteArgs& args) {
                     // Only plain values are checked here; the paper, the timer and the remaining
                     // time that Args can hold are not.
                     args.checkOptional({.texts = {"userexamId"}, .booleans = {"isPracticeExam", "isLastSection"}, .integers = {"currentQueIndex"}});
                 }},
        // The hub and a section's attempt replace each other along one attempt; they are opened
        // with their arguments, never by a link.
        RouteRow{kHubRoute, ArgumentShape::map, RouteTransition::platform, true,
                 [](const RouteArgs& args) -> QWidget* { return new SectionListScreen(args.model<SectionHubArgs>(kArgsKey)); },
                 [](const RouteArgs& args) { args.model<SectionHubArgs>(kArgsKey); }},
        RouteRow{kExamRoute, ArgumentShape::map, RouteTransition::platform, true,
                 [](const RouteArgs& args) -> QWidget* { return new SectionExamScreen(args.model<SectionExamArgs>(kArgsKey)); },
                 [](const RouteArgs& args) { args.model<SectionExamArgs>(kArgsKey); }},
    };
}

}  // namespace sectioned_exam
