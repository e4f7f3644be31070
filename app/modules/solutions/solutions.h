#pragma once
// Solution review: the one header other modules include. A host that reviews a finished attempt
// turns its rows into RawQuestion records and builds the bundle the review screens read:
//
//   SolutionReviewBundle bundle = BundleBuilder::build(examId, title, SolutionExamType::mock, raws, userExamId);
#include "app/modules/solutions/store/bundle_builder.h"
#include "app/modules/solutions/store/solution_review_bundle.h"
