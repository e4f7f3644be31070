#pragma once
// What other modules may use of the global search: nothing but its route names.
//   "globalSearch"  {"preFilter": bucket name, "initialQuery": text} — the search page
//   "searchScreen"  {"text": text, "selectedValue": chip label} — the older catalogue search
//   "mcqPassport"   {"mcqDisplayId": text, "questionId": text} — one MCQ's page
