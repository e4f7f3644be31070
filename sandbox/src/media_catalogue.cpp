/*
 * Builds the fixed tables of pictures, PDF notes and clips that belong under /media/, and answers
 * questions about them by name. Nothing is drawn or encoded here: the tables hold names, sizes,
 * texts and pipeline descriptions in MediaGenerator's types. Each call builds its list afresh and
 * no state is shared, so no order of calls is needed. The lists do lean on each other: videos()
 * makes a pair of clips for each entry of lectureLengths(), lectureClip() names a clip only for a
 * length in that same list, and documentPages() counts pages in what documents() returns.
 */
#include "sandbox/src/media_catalogue.h"

#include <algorithm>

namespace sandbox {

using Motif = MediaGenerator::Motif;

// Returns one row per picture, filled by position: name, width, height, a figure, two lines of
// lettering and the motif. The rows are positional, so two numbers swapped still compile and give
// a wrong picture. Landscape illustrations are 480 by 270 and portrait ones 270 by 400.
QList<MediaGenerator::Picture> MediaCatalogue::pictures() {
    // Cardiology, nephrology, neurology and gastroenterology each keep one fourth figure across
    // thumbnail, book cover and both illustrations, for example 350 for cardiology and 20 for
    // nephrology; change it in all of those rows together. The lettering holds characters outside
    // ASCII, such as the middle dot and the multiplication sign, so this source has to stay UTF-8.
    return {
        // Pictures inside question stems and explanations.
        {"images/ecg-strip.png", 800, 300, 350, "Lead II rhythm strip", "25 mm/s · 10 mm/mV", Motif::Ecg},
        {"images/ecg-strip-marked.png", 800, 300, 350, "Lead II rhythm strip", "Name the numbered waves", Motif::EcgMarked},
        {"images/renal-biopsy.png", 640, 400, 20, "Renal biopsy, silver stain", "Glomerular changes at 400×", Motif::Kidney},
        {"images/brain-mri.png", 640, 400, 220, "MRI brain, FLAIR axial", "Periventricular signal change", Motif::Brain},
        {"images/brain-dwi.png", 640, 400, 220, "MRI brain, diffusion-weighted", "Restricted diffusion, left MCA territory", Motif::Brain},
        {"images/endoscopy.png", 640, 400, 30, "Upper GI endoscopy", "Distal oesophagus and cardia", Motif::Gut},
        {"images/chest-xray.png", 640, 400, 200, "Chest radiograph, PA view", "Cardiothoracic ratio marked", Motif::Lungs},
        // Subject and video thumbnails: pictures without lettering, since every card that shows
        // one writes the subject and the lecture's names over it.
        {"images/thumb-cardiology.png", 480, 270, 350, "", "", Motif::Ecg},
        {"images/thumb-nephrology.png", 480, 270, 20, "", "", Motif::Kidney},
        {"images/thumb-neurology.png", 480, 270, 220, "", "", Motif::Brain},
        {"images/thumb-gastroenterology.png", 480, 270, 30, "", "", Motif::Gut},
        {"images/thumb-pulmonology.png", 480, 270, 200, "", "", Motif::Lungs},
        // Home banners.
        {"images/banner-grand-mock.png", 1200, 400, 260, "Grand Mock 1 is live", "Full-length, all-India rank", Motif::Plain},
        {"images/banner-printed-notes.png", 1200, 400, 140, "Printed notes, delivered", "Cardiology and nephrology volumes", Motif::Book},
        {"images/banner-live-class.png", 1200, 400, 300, "Live: ECG masterclass", "Sunday, 7 pm", Motif::Ecg},
        // Printed-notes covers and the blog header.
        {"images/book-cardiology.png", 400, 560, 350, "Cardiology", "Printed notes, vol. 1", Motif::Book},
        {"images/book-nephrology.png", 400, 560, 20, "Nephrology", "Printed notes, vol. 1", Motif::Book},
        {"images/book-neurology.png", 400, 560, 220, "Neurology", "Printed notes, vol. 1", Motif::Book},
        {"images/book-gastroenterology.png", 400, 560, 30, "Gastroenterology", "Printed notes, vol. 1", Motif::Book},
        {"images/blog-header.png", 960, 360, 180, "From the faculty desk", "Strategy, schedules and results", Motif::Plain},
        {"images/avatar.png", 256, 256, 160, "", "", Motif::Plain},
        // Cover illustrations of papers and chapters (POST /api/illustrations/lookup), one pair
        // per subject and one for the mixed-subject mocks.
        {"images/illustration-cardiology-landscape.png", 480, 270, 350, "", "", Motif::Ecg},
        {"images/illustration-cardiology-portrait.png", 270, 400, 350, "", "", Motif::Ecg},
        {"images/illustration-nephrology-landscape.png", 480, 270, 20, "", "", Motif::Kidney},
        {"images/illustration-nephrology-portrait.png", 270, 400, 20, "", "", Motif::Kidney},
        {"images/illustration-neurology-landscape.png", 480, 270, 220, "", "", Motif::Brain},
        {"images/illustration-neurology-portrait.png", 270, 400, 220, "", "", Motif::Brain},
        {"images/illustration-gastroenterology-landscape.png", 480, 270, 30, "", "", Motif::Gut},
        {"images/illustration-gastroenterology-portrait.png", 270, 400, 30, "", "", Motif::Gut},
        {"images/illustration-mixed-landscape.png", 480, 270, 260, "", "", Motif::Book},
        {"images/illustration-mixed-portrait.png", 270, 400, 260, "", "", Motif::Book},
    };
}

// Lists the written documents first, then appends reordered copies of the four subjects' notes.
// The copies are derived from the rows above them, so an edit to a page of the notes reaches them
// without further work, while the chapter files repeat some of the same sentences and have to be
// edited separately.
QList<MediaGenerator::Document> MediaCatalogue::documents() {
    // Each inner brace list is a document's pages, one string per page, with the topic before the
    // first line break. Neighbouring literals without a comma between them join into one page: a
    // comma lost at a page's end silently merges two pages, and one added after a line splits a
    // page. Either shifts the later page numbers and the number of "-from-" copies made below.
    QList<MediaGenerator::Document> out{
        {"pdf/cardiology-notes.pdf", "Cardiology notes",
         {"Acute coronary syndromes\nUnstable angina, NSTEMI and STEMI form a continuum defined by symptoms, ECG and troponin.\n"
          "Troponin rises 3-4 h after onset and stays up for 10-14 days.\n"
          "Early invasive strategy within 24 hours is preferred in high-risk NSTEMI (GRACE score above 140).\n"
          "Door-to-balloon time under 90 minutes.",
          "Heart failure with reduced ejection fraction\nFour pillars: ARNI or ACE inhibitor, evidence-based beta-blocker, "
          "mineralocorticoid receptor antagonist and SGLT2 inhibitor.\nNYHA class IV: symptoms at rest.\n"
          "Titrate to target doses every two to four weeks.",
          "Valvular disease\nSevere aortic stenosis: valve area below 1.0 cm², mean gradient above 40 mmHg, jet velocity above 4 m/s.\n"
          "Symptomatic severe stenosis is an indication for replacement, surgical or transcatheter.",
          "Arrhythmias\nCHA2DS2-VASc guides anticoagulation in atrial fibrillation; a score of 2 or more in men warrants it.\n"
          "Wide-complex tachycardia in structural heart disease is ventricular until proven otherwise.",
          // Last, so the pages the seeded bookmarks and highlights name keep their topics.
          "Chronic coronary disease\nStable angina comes on with exertion and settles with rest or nitrates within minutes.\n"
          "Exercise ECG or CT coronary angiography evaluates stable chest pain.\n"
          "An FFR of 0.80 or less identifies a lesion that limits flow and benefits from revascularisation.\n"
          "Aspirin and a statin for all; a beta-blocker or calcium-channel blocker relieves the angina."}},
        {"pdf/nephrology-notes.pdf", "Nephrology notes",
         {"Glomerular disease\nNephrotic syndrome: proteinuria above 3.5 g/day, hypoalbuminaemia, oedema and hyperlipidaemia.\n"
          "Anti-PLA2R antibodies identify most primary membranous nephropathy.",
          "Acute kidney injury\nKDIGO staging uses creatinine rise and urine output.\nFractional excretion of sodium below 1% suggests a prerenal cause.",
          "Acid-base\nAnion gap = Na − (Cl + HCO3); correct for albumin.\nWinter's formula: expected pCO2 = 1.5 × HCO3 + 8 ± 2."}},
        {"pdf/neurology-notes.pdf", "Neurology notes",
         {"Stroke\nIntravenous thrombolysis within 4.5 hours of onset; mechanical thrombectomy for large-vessel occlusion up to 24 hours "
          "in selected patients.",
          "Demyelination\nMcDonald criteria require dissemination in space and time; CSF oligoclonal bands can substitute for time.",
          "Neuromuscular disease\nMyasthenia gravis: anti-AChR antibodies, decremental response on repetitive nerve stimulation."}},
        {"pdf/gastroenterology-notes.pdf", "Gastroenterology notes",
         {"Liver\nChild-Pugh and MELD scores estimate prognosis in cirrhosis; MELD drives transplant listing.",
          "Pancreas\nRevised Atlanta classification: interstitial oedematous versus necrotising pancreatitis.",
          "Luminal disease\nUlcerative colitis starts in the rectum and extends proximally without skip lesions."}},
        // The printed books' chapters, one file each: a chapter opens on its own pages.
        {"pdf/cardiology-ch1.pdf", "Coronary artery disease",
         {"Acute coronary syndromes\nUnstable angina, NSTEMI and STEMI form a continuum defined by symptoms, ECG and troponin.\n"
          "Troponin rises 3-4 h after onset and stays up for 10-14 days.\n"
          "Early invasive strategy within 24 hours is preferred in high-risk NSTEMI (GRACE score above 140).\n"
          "Door-to-balloon time under 90 minutes.",
          "Stable angina\nExercise ECG or CT coronary angiography evaluates stable chest pain.\n"
          "On an exercise test, a fall in systolic pressure, early ST depression and prolonged recovery changes predict left main or "
          "three-vessel disease.\n"
          "An FFR of 0.80 or less identifies a lesion that limits flow and benefits from revascularisation."}},
        {"pdf/cardiology-ch2.pdf", "Heart failure",
         {"Heart failure with reduced ejection fraction\nFour pillars: ARNI or ACE inhibitor, evidence-based beta-blocker, "
          "mineralocorticoid receptor antagonist and SGLT2 inhibitor.\nNYHA class IV: symptoms at rest.\n"
          "Titrate to target doses every two to four weeks.",
          "Acute heart failure\nNatriuretic peptides: BNP below 100 pg/mL makes heart failure unlikely.\n"
          "Loop diuretics relieve congestion; an intravenous dose of at least the oral dose is given first."}},
        {"pdf/cardiology-ch3.pdf", "Valvular disease",
         {"Aortic stenosis\nSevere aortic stenosis: valve area below 1.0 cm², mean gradient above 40 mmHg, jet velocity above 4 m/s.\n"
          "Symptomatic severe stenosis is an indication for replacement, surgical or transcatheter.",
          "Mitral regurgitation\nSevere primary regurgitation: effective regurgitant orifice 0.4 cm² or more.\n"
          "Repair is preferred to replacement when the valve allows it."}},
        {"pdf/cardiology-ch4.pdf", "Arrhythmias and 60 ECGs",
         {"Atrial fibrillation\nCHA2DS2-VASc guides anticoagulation in atrial fibrillation; a score of 2 or more in men warrants it.\n"
          "Rate control targets a resting heart rate below 110 per minute.",
          "Broad-complex tachycardia\nWide-complex tachycardia in structural heart disease is ventricular until proven otherwise.\n"
          "Unstable ventricular tachycardia is treated with synchronised cardioversion."}},
        {"pdf/nephrology-ch1.pdf", "Glomerular disease",
         {"Nephrotic syndrome\nNephrotic syndrome: proteinuria above 3.5 g/day, hypoalbuminaemia, oedema and hyperlipidaemia.\n"
          "Anti-PLA2R antibodies identify most primary membranous nephropathy.",
          "Nephritic syndrome\nHaematuria with red cell casts, hypertension and a falling filtration rate.\n"
          "Low complement points to post-infectious, lupus or membranoproliferative disease."}},
        {"pdf/nephrology-ch2.pdf", "Acute kidney injury",
         {"Staging\nKDIGO staging uses creatinine rise and urine output.\n"
          "Stage 3: creatinine three times baseline or urine output below 0.3 mL/kg/h for 24 hours.",
          "Prerenal or tubular\nFractional excretion of sodium below 1% suggests a prerenal cause.\n"
          "Muddy brown granular casts point to acute tubular necrosis."}},
        {"pdf/nephrology-ch3.pdf", "CKD and dialysis",
         {"Chronic kidney disease\nCKD is staged by filtration rate and albuminuria, kept for more than 3 months.\n"
          "SGLT2 inhibitors slow progression in albuminuric CKD.",
          "Dialysis\nUrgent dialysis: refractory hyperkalaemia, acidosis, fluid overload, uraemic pericarditis or encephalopathy.\n"
          "An arteriovenous fistula is the preferred long-term access."}},
        {"pdf/nephrology-ch4.pdf", "Acid-base",
         {"Anion gap\nAnion gap = Na − (Cl + HCO3); correct for albumin.\n"
          "A raised gap acidosis: lactate, ketones, toxins or renal failure.",
          "Compensation\nWinter's formula: expected pCO2 = 1.5 × HCO3 + 8 ± 2.\n"
          "A measured pCO2 above the expected range means a respiratory acidosis as well."}},
        {"pdf/neurology-ch1.pdf", "Stroke",
         {"Reperfusion\nIntravenous thrombolysis within 4.5 hours of onset; mechanical thrombectomy for large-vessel occlusion up to 24 hours "
          "in selected patients.",
          "Secondary prevention\nCarotid endarterectomy for symptomatic stenosis of 70% or more, within two weeks.\n"
          "Atrial fibrillation after a stroke calls for anticoagulation."}},
        {"pdf/neurology-ch2.pdf", "Epilepsy",
         {"Status epilepticus\nA seizure lasting 5 minutes or more is treated as status epilepticus.\n"
          "First line: a benzodiazepine, repeated once; then levetiracetam, valproate or phenytoin.",
          "Choosing a drug\nValproate is avoided in women who may become pregnant.\n"
          "Ethosuximide treats childhood absence epilepsy."}},
        {"pdf/neurology-ch3.pdf", "Demyelination",
         {"Multiple sclerosis\nMcDonald criteria require dissemination in space and time; CSF oligoclonal bands can substitute for time.\n"
          "Relapses are treated with high-dose methylprednisolone.",
          "Neuromyelitis optica\nAnti-aquaporin-4 antibodies define neuromyelitis optica spectrum disorder.\n"
          "Longitudinally extensive myelitis spans three or more vertebral segments."}},
        {"pdf/neurology-ch4.pdf", "Neuromuscular disease",
         {"Myasthenia gravis\nMyasthenia gravis: anti-AChR antibodies, decremental response on repetitive nerve stimulation.\n"
          "Thymectomy benefits generalised disease with AChR antibodies.",
          "Guillain-Barré syndrome\nAscending weakness with areflexia after an infection.\n"
          "Intravenous immunoglobulin or plasma exchange shortens the illness."}},
        {"pdf/gastroenterology-ch1.pdf", "Liver",
         {"Cirrhosis\nChild-Pugh and MELD scores estimate prognosis in cirrhosis; MELD drives transplant listing.\n"
          "Non-selective beta-blockers prevent a first variceal bleed.",
          "Hepatic encephalopathy\nLactulose is first line; rifaximin prevents recurrence.\n"
          "Look for a trigger: bleeding, infection, constipation or sedatives."}},
        {"pdf/gastroenterology-ch2.pdf", "Pancreas",
         {"Acute pancreatitis\nRevised Atlanta classification: interstitial oedematous versus necrotising pancreatitis.\n"
          "Lipase above three times the upper limit supports the diagnosis.",
          "Chronic pancreatitis\nSteatorrhoea and diabetes follow the loss of exocrine and endocrine tissue.\n"
          "Pancreatic enzymes are taken with meals."}},
        {"pdf/gastroenterology-ch3.pdf", "Biliary disease",
         {"Gallstones\nCharcot's triad: fever, jaundice and right upper quadrant pain in cholangitis.\n"
          "Early laparoscopic cholecystectomy follows acute cholecystitis.",
          "Cholestatic disease\nPrimary biliary cholangitis: anti-mitochondrial antibodies; treated with ursodeoxycholic acid.\n"
          "Primary sclerosing cholangitis goes with ulcerative colitis."}},
        {"pdf/gastroenterology-ch4.pdf", "Luminal disease",
         {"Inflammatory bowel disease\nUlcerative colitis starts in the rectum and extends proximally without skip lesions.\n"
          "Crohn's disease is transmural and may skip segments.",
          "Coeliac disease\nTissue transglutaminase IgA with a total IgA level screens for coeliac disease.\n"
          "Duodenal biopsy shows villous atrophy and intraepithelial lymphocytes."}},
    };
    // A note opens on its own topic: each subject's notes again, starting at a later topic's
    // page ("cardiology-notes-from-2.pdf" opens on heart failure, "-from-5" on chronic coronary
    // disease), the pages before it at the end.
    for (const char* subject : {"cardiology", "nephrology", "neurology", "gastroenterology"}) {
        // This has to spell the name exactly as the row above does, since the notes are found by
        // comparing whole names.
        const QString name = QStringLiteral("pdf/%1-notes.pdf").arg(QLatin1String(subject));
        // The whole name is compared, so neither a chapter file nor a copy appended for an earlier
        // subject can be taken for the notes.
        const auto notes = std::find_if(out.cbegin(), out.cend(), [&name](const MediaGenerator::Document& d) { return d.name == name; });
        // A subject whose notes row was renamed or removed gets no reordered copies, and nothing
        // reports it; the other subjects are still handled.
        if (notes == out.cend()) continue;
        // A copy, not a reference: the appends below can move the list's storage, which would
        // leave the iterator and anything reached through it dangling while the loop still reads
        // the title and pages.
        const MediaGenerator::Document whole = *notes;
        // Starts at 1 because a start of 0 would repeat the notes in their own order; notes of a
        // single page would get no copy. The index counts from 0 and the file name from 1. With
        // nephrology's three pages, first = 2 gives "-from-3": page 3, then pages 1 and 2. Each
        // copy keeps the title and all the pages, so its page count equals that of the notes.
        for (int first = 1; first < whole.pages.size(); ++first)
            out.append({QStringLiteral("pdf/%1-notes-from-%2.pdf").arg(QLatin1String(subject)).arg(first + 1), whole.title,
                        whole.pages.mid(first) + whole.pages.mid(0, first)});
    }
    return out;
}

// Lists the two short samples, then every lecture length in both containers. The samples set only
// name, pipeline and length and leave the picture settings at their defaults; the long clips
// override them below.
QList<MediaGenerator::Video> MediaCatalogue::videos() {
    QList<MediaGenerator::Video> out{
        // H.264 through its parser: the muxer then writes real timestamps, so players read the
        // clip as its full 4 s (MPEG-4 part 2 straight into the muxer read as one 40 ms frame).
        {"video/sample.mp4", "openh264enc bitrate=300000 ! h264parse ! mp4mux faststart=true", kSampleSeconds},
        {"video/sample.webm", "vp8enc deadline=1 ! webmmux", kSampleSeconds},
    };
    // A lecture-long clip: one still frame a second, 160 × 96, bars without the noise patch, so
    // a quarter of an hour is some 25 KB and takes well under a second to make.
    for (int seconds : lectureLengths()) {
        // Both extensions are made for every length, so a name from lectureClip() with "mp4" or
        // "webm" has its entry here. Another extension would need an entry among the samples too,
        // since lectureClip() falls back to them.
        for (const char* extension : {"mp4", "webm"}) {
            const bool mp4 = QLatin1String(extension) == QLatin1String("mp4");
            // The name comes from lectureClip() rather than being spelled again, so the clip made
            // and the clip asked for cannot drift apart. Codec and container go together: H.264
            // for MP4, VP8 for WebM, which does not take H.264. With faststart the MP4 index is
            // written ahead of the media data, so a player can begin before the whole file has
            // arrived.
            MediaGenerator::Video clip{lectureClip(seconds, QLatin1String(extension)),
                                       mp4 ? QStringLiteral("openh264enc ! h264parse ! mp4mux faststart=true")
                                           : QStringLiteral("vp8enc deadline=1 ! webmmux"),
                                       seconds};
            // Width and height are both multiples of 16, the macroblock size of H.264 and VP8, so
            // neither encoder has to pad the picture.
            clip.width = 160;
            clip.height = 96;
            // The number of frames equals the length in seconds: the 865-second clip has 865
            // frames. A higher rate multiplies the encoding work for all the long clips.
            clip.framesPerSecond = 1;
            clip.pattern = QStringLiteral("smpte75");
            out.append(clip);
        }
    }
    return out;
}

// The one list of lengths that have a clip of their own, in seconds: 14:25 is 14 × 60 + 25 = 865.
// Adding a length here is enough to have both clips listed and named. It must be above
// kSampleSeconds, or lectureClip() would hand videos() the sample's name and the list would hold
// that name twice.
QList<int> MediaCatalogue::lectureLengths() {
    // 14:25, 15:05, 16:50, 17:45, 18:40, 19:30, 21:10 and 22:15 (sandbox/data/content.json).
    return {865, 905, 1010, 1065, 1120, 1170, 1270, 1335};
}

// Gives the name of the clip that stands for a lecture of this length. The extension comes without
// its dot and is not checked, so only "mp4" and "webm" lead to a clip that videos() lists.
QString MediaCatalogue::lectureClip(int seconds, const QString& extension) {
    // The length must match exactly, with no rounding to the nearest clip: 865 with "mp4" gives
    // "video/lecture-865s.mp4", while 866, zero or a negative length gives "video/sample.mp4". A
    // lecture whose length is not in the list therefore still gets a playable name, but of the
    // short sample.
    if (seconds <= kSampleSeconds || !lectureLengths().contains(seconds)) return QStringLiteral("video/sample.") + extension;
    return QStringLiteral("video/lecture-%1s.%2").arg(seconds).arg(extension);
}

// Looks up how many pages a document has from its address. The whole document list is built again
// on each call, so a caller with many addresses pays for it each time.
int MediaCatalogue::documentPages(const QString& url) {
    // Keeps everything after the first "/media/", whatever host or path comes before it:
    // "/media/pdf/cardiology-notes.pdf" becomes "pdf/cardiology-notes.pdf", which has 5 pages. An
    // address without that part gives an empty name. A query or fragment stays on the end and
    // keeps the name from matching.
    const QString name = url.section(QStringLiteral("/media/"), 1);
    for (const MediaGenerator::Document& d : documents())
        if (!name.isEmpty() && d.name == name) return int(d.pages.size());
    // Zero means the address names no listed document; it cannot be mistaken for a real count,
    // because every document above has at least two pages.
    return 0;
}

// Relative like the other names and without a closing slash, so a caller adds its own separator.
// No entry of videos() lies under this folder.
QString MediaCatalogue::hlsFolder() { return QStringLiteral("video/hls"); }

}  // namespace sandbox
