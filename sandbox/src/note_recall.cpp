/*
 * Answers a lookup by page heading from a table written out in code. noteRecallTable builds the
 * whole table, and noteRecallOf keeps a single copy of it and hands back one entry, or nothing
 * when the heading has no row. The heading is the only link between a row and its page, so a page
 * renamed without its row loses its recall material with no error. Nothing here checks a row
 * against the page's text either, so a change to a page's wording has to be carried into its row
 * by hand.
 */
#include "sandbox/src/note_recall.h"

#include <QHash>

namespace sandbox {

namespace {

// Each row is filled by position in the order of NoteRecall's fields: cue, answer, steps, links.
// Cue and answer are both strings, as are the two halves of a link, so swapping them still
// compiles and only shows up in the deck. A link puts the concept first and is read from the
// page's topic: {"Troponin", "diagnosed by"} under "Acute coronary syndromes" says that the
// syndromes are diagnosed by troponin. Answers must match their page character for character, so
// the "−" in the anion gap formula and the "²" in the valve area are not to be tidied into plain
// ASCII.
QHash<QString, NoteRecall> noteRecallTable() {
    return {
        {QStringLiteral("Acute coronary syndromes"),
         {QStringLiteral("How long does troponin stay raised after an acute coronary syndrome?"), QStringLiteral("10-14 days"),
          {QStringLiteral("Plaque rupture"), QStringLiteral("Thrombus occludes the coronary artery"), QStringLiteral("Myocyte necrosis"),
           QStringLiteral("Troponin rises")},
          {{QStringLiteral("Troponin"), QStringLiteral("diagnosed by")}, {QStringLiteral("Primary PCI"), QStringLiteral("treated by")},
           {QStringLiteral("GRACE score"), QStringLiteral("risk graded by")}}}},
        {QStringLiteral("Heart failure with reduced ejection fraction"),
         {QStringLiteral("What are the four pillars of treatment in heart failure with reduced ejection fraction?"),
          QStringLiteral("ARNI or ACE inhibitor, evidence-based beta-blocker, mineralocorticoid receptor antagonist and SGLT2 inhibitor"),
          {QStringLiteral("Myocardial injury"), QStringLiteral("Neurohormonal activation"), QStringLiteral("Ventricular remodelling"),
           QStringLiteral("Falling ejection fraction")},
          {{QStringLiteral("SGLT2 inhibitor"), QStringLiteral("treated by")}, {QStringLiteral("NYHA class"), QStringLiteral("graded by")},
           {QStringLiteral("Ventricular remodelling"), QStringLiteral("caused by")}}}},
        {QStringLiteral("Valvular disease"),
         {QStringLiteral("What valve area defines severe aortic stenosis?"), QStringLiteral("valve area below 1.0 cm²"),
          {QStringLiteral("Calcific leaflet degeneration"), QStringLiteral("Narrowed valve orifice"),
           QStringLiteral("Pressure overload of the left ventricle"), QStringLiteral("Angina, syncope and breathlessness")},
          {{QStringLiteral("Aortic stenosis"), QStringLiteral("includes")}, {QStringLiteral("Valve replacement"), QStringLiteral("treated by")},
           {QStringLiteral("Echocardiography"), QStringLiteral("assessed by")}}}},
        {QStringLiteral("Arrhythmias"),
         {QStringLiteral("What CHA2DS2-VASc score warrants anticoagulation in a man with atrial fibrillation?"), QStringLiteral("a score of 2 or more"),
          {QStringLiteral("Atrial fibrillation"), QStringLiteral("Stasis in the left atrial appendage"), QStringLiteral("Thrombus forms"),
           QStringLiteral("Embolic stroke")},
          {{QStringLiteral("Atrial fibrillation"), QStringLiteral("includes")}, {QStringLiteral("CHA2DS2-VASc"), QStringLiteral("guided by")},
           {QStringLiteral("Ventricular tachycardia"), QStringLiteral("includes")}}}},
        {QStringLiteral("Glomerular disease"),
         {QStringLiteral("Which antibodies identify most primary membranous nephropathy?"), QStringLiteral("Anti-PLA2R antibodies"),
          {QStringLiteral("Podocyte injury"), QStringLiteral("Heavy proteinuria"), QStringLiteral("Hypoalbuminaemia"), QStringLiteral("Oedema")},
          {{QStringLiteral("Nephrotic syndrome"), QStringLiteral("includes")}, {QStringLiteral("Anti-PLA2R"), QStringLiteral("tested by")},
           {QStringLiteral("Proteinuria"), QStringLiteral("defined by")}}}},
        {QStringLiteral("Acute kidney injury"),
         {QStringLiteral("What fractional excretion of sodium suggests a prerenal cause?"), QStringLiteral("below 1%"),
          {QStringLiteral("Low renal perfusion"), QStringLiteral("Tubules keep sodium back"), QStringLiteral("Fractional excretion of sodium below 1%"),
           QStringLiteral("Prerenal injury")},
          {{QStringLiteral("KDIGO"), QStringLiteral("staged by")}, {QStringLiteral("Urine output"), QStringLiteral("measured by")},
           {QStringLiteral("FENa"), QStringLiteral("classified by")}}}},
        {QStringLiteral("Acid-base"),
         {QStringLiteral("How is the anion gap calculated?"), QStringLiteral("Na − (Cl + HCO3)"),
          {QStringLiteral("Metabolic acidosis"), QStringLiteral("Falling bicarbonate"), QStringLiteral("Hyperventilation"),
           QStringLiteral("Lower pCO2")},
          {{QStringLiteral("Anion gap"), QStringLiteral("assessed by")}, {QStringLiteral("Winter's formula"), QStringLiteral("compensation checked by")},
           {QStringLiteral("Albumin"), QStringLiteral("corrected for")}}}},
        {QStringLiteral("Stroke"),
         {QStringLiteral("Within how many hours of onset is intravenous thrombolysis given?"), QStringLiteral("4.5 hours"),
          {QStringLiteral("Large-vessel occlusion"), QStringLiteral("Ischaemic penumbra"), QStringLiteral("Mechanical thrombectomy"),
           QStringLiteral("Reperfusion")},
          {{QStringLiteral("Thrombolysis"), QStringLiteral("treated by")}, {QStringLiteral("Thrombectomy"), QStringLiteral("treated by")},
           {QStringLiteral("Large-vessel occlusion"), QStringLiteral("caused by")}}}},
        {QStringLiteral("Demyelination"),
         {QStringLiteral("What can stand in for dissemination in time in the McDonald criteria?"), QStringLiteral("CSF oligoclonal bands"),
          {QStringLiteral("Inflammatory plaque"), QStringLiteral("Loss of myelin"), QStringLiteral("Slowed conduction"),
           QStringLiteral("Relapse of symptoms")},
          {{QStringLiteral("McDonald criteria"), QStringLiteral("diagnosed by")}, {QStringLiteral("Oligoclonal bands"), QStringLiteral("supported by")},
           {QStringLiteral("MRI lesions"), QStringLiteral("shown by")}}}},
        {QStringLiteral("Neuromuscular disease"),
         {QStringLiteral("Which antibodies are found in myasthenia gravis?"), QStringLiteral("anti-AChR antibodies"),
          {QStringLiteral("Anti-AChR antibodies"), QStringLiteral("Blocked acetylcholine receptors"), QStringLiteral("Smaller endplate potentials"),
           QStringLiteral("Fatigable weakness")},
          {{QStringLiteral("Myasthenia gravis"), QStringLiteral("includes")},
           {QStringLiteral("Repetitive nerve stimulation"), QStringLiteral("tested by")},
           {QStringLiteral("Thymectomy"), QStringLiteral("treated by")}}}},
        {QStringLiteral("Liver"),
         {QStringLiteral("Which score drives transplant listing in cirrhosis?"), QStringLiteral("MELD"),
          {QStringLiteral("Chronic liver injury"), QStringLiteral("Fibrosis"), QStringLiteral("Cirrhosis"), QStringLiteral("Portal hypertension")},
          {{QStringLiteral("Child-Pugh"), QStringLiteral("graded by")}, {QStringLiteral("MELD"), QStringLiteral("listed by")},
           {QStringLiteral("Transplant"), QStringLiteral("treated by")}}}},
        {QStringLiteral("Pancreas"),
         {QStringLiteral("Which classification divides pancreatitis into interstitial oedematous and necrotising?"),
          QStringLiteral("Revised Atlanta classification"),
          {QStringLiteral("Gallstones or alcohol"), QStringLiteral("Enzymes activated early"), QStringLiteral("Pancreatic autodigestion"),
           QStringLiteral("Necrotising pancreatitis")},
          {{QStringLiteral("Revised Atlanta"), QStringLiteral("classified by")}, {QStringLiteral("Lipase"), QStringLiteral("diagnosed by")},
           {QStringLiteral("Necrosis"), QStringLiteral("complicated by")}}}},
        {QStringLiteral("Luminal disease"),
         {QStringLiteral("Where does ulcerative colitis start?"), QStringLiteral("in the rectum"),
          {QStringLiteral("Rectum"), QStringLiteral("Sigmoid colon"), QStringLiteral("Descending colon"), QStringLiteral("Whole colon")},
          {{QStringLiteral("Ulcerative colitis"), QStringLiteral("includes")}, {QStringLiteral("Crohn's disease"), QStringLiteral("includes")},
           {QStringLiteral("Colonoscopy"), QStringLiteral("diagnosed by")}}}},
    };
}

}  // namespace

// The heading is compared exactly, with case, spaces and punctuation counting: "Acid-base" finds
// its row, while "acid-base" or "Acid base" finds none. Callers should pass the heading as the
// page holds it and be ready for an empty result, since a page without a row is an ordinary case
// and not an error. If two rows ever shared a heading, the later one would replace the earlier in
// the hash, so headings have to be unique across the table.
std::optional<NoteRecall> noteRecallOf(const QString& heading) {
    // Built on the first call and kept until the process ends, so later lookups don't construct
    // all these strings and lists again. The language runs this initialiser once even if several
    // threads arrive together, and the table is const, so it doesn't change afterwards.
    static const QHash<QString, NoteRecall> table = noteRecallTable();
    // A lookup through constFind leaves the hash as it is and tells a missing heading apart from a
    // row whose fields happen to be empty, which value() with its default-constructed result would
    // blur.
    const auto it = table.constFind(heading);
    // The end iterator points at no entry and must not be dereferenced, so this test has to come
    // before the return below.
    if (it == table.constEnd()) return std::nullopt;
    // The caller gets its own copy and may change it without touching the table. The copy is
    // cheap, because Qt's strings and lists share their data until one side is modified.
    return *it;
}

}  // namespace sandbox
