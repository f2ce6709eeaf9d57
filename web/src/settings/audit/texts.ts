// Texts of the audit trail viewer in the app's three languages.
import { addTranslations } from '../../core/i18n';

const en = {
  auditView: {
    rel: { justNow: 'Just now', minutes: '{{n}}m ago', hours: '{{n}}h ago', yesterday: 'Yesterday', days: '{{n}}d ago' },
    title: 'Security & Audit Trail', liveFeed: 'Live Feed', tagline: 'Real-time tamper-evident logs synced to Kestrova Cloud', synced: 'Kestrova Cloud: Synced',
    queued: '{{count}} Queued for Sync', sync: 'Sync Cloud', syncing: 'Syncing...', syncTitle: 'Sync latest audit logs with Kestrova Cloud',
    todayActivity: "Today's Activity", eventsLogged: 'events logged', highRisk: 'High-Risk Alerts', deletesVoids: 'deletes / voids', priceStock: 'Price & Stock',
    adjustments: 'adjustments', cloud: 'Cloud', pushed: 'pushed', pending: '{{count}} pending', allSynced: '100%',
    search: 'Search by invoice #, product, staff, action or customer...', exportCsv: 'Export CSV', pdf: 'PDF', pdfTitle: 'Download every audit record, all days, from the first to the latest',
    pdfFailed: 'PDF download failed. Please try again.', saved: 'Saved {{file}}',
    chips: { all: 'All Activities', highRisk: '🚨 High Risk / Alerts', billing: '🧾 Invoices & POS', inventory: '🏷️ Price & Stock', cash: '💰 Cash & Khata', staff: '👥 Staff & Access' },
    time: 'Time:', times: { all: 'All', today: 'Today', yesterday: 'Yesterday', '7d': '7 Days', '30d': '30 Days', custom: 'Custom Date' }, dateChip: 'Date: {{date}}',
    activeFilters: 'Active Filters:', resetAll: 'Reset All', showing: 'Showing {{n}} of {{total}} events', clickHint: 'Click any event or Inspect to view details',
    loadingMore: 'Loading more activities...', allLoaded: 'All {{total}} records loaded', noneTitle: 'No Audit Events Found',
    noneBody: 'No logs match your selected filter criteria. Try adjusting date range or clearing filters.',
    cols: { time: 'Time / Sync', actor: 'Actor', action: 'Action & Severity', summary: 'Summary / Target', inspect: 'Inspection' },
    inspect: 'Inspect ▼', collapse: 'Collapse ▲', collapseButton: 'Collapse', critical: 'Critical', syncedMark: 'Synced to Kestrova Cloud', offlineMark: 'Queued offline',
    levels: { critical: 'Critical Action', warning: 'Warning / Modified', standard: 'Standard Activity' }, reason: 'Reason for Action / Justification',
    performedBy: 'Performed by', platform: 'Platform: {{device}}', changes: 'Changes Detected (Before vs After)', entity: 'Entity:', eventDetails: 'Event Details',
    verified: 'Verified & backed up securely in Kestrova Cloud', queuedLong: 'Queued Offline (Pending Sync)', willPush: 'Will auto-push to Kestrova Cloud during next sync',
    notAllowed: 'Only the owner and users allowed to view audit logs can open the audit trail.',
  },
};
type Texts = typeof en;

const hi: Texts = {
  auditView: {
    rel: { justNow: 'अभी-अभी', minutes: '{{n}} मिनट पहले', hours: '{{n}} घंटे पहले', yesterday: 'कल', days: '{{n}} दिन पहले' },
    title: 'सुरक्षा और ऑडिट ट्रेल', liveFeed: 'लाइव फ़ीड', tagline: 'Kestrova Cloud से जुड़े, छेड़छाड़ दिखाने वाले रियल-टाइम लॉग', synced: 'Kestrova Cloud: सिंक हो गया',
    queued: '{{count}} सिंक की कतार में', sync: 'क्लाउड सिंक', syncing: 'सिंक हो रहा है...', syncTitle: 'नवीनतम ऑडिट लॉग Kestrova Cloud से सिंक करें',
    todayActivity: 'आज की गतिविधि', eventsLogged: 'घटनाएँ दर्ज', highRisk: 'उच्च-जोखिम चेतावनी', deletesVoids: 'हटाना / रद्द', priceStock: 'दाम और स्टॉक',
    adjustments: 'बदलाव', cloud: 'क्लाउड', pushed: 'भेजे गए', pending: '{{count}} बाकी', allSynced: '100%',
    search: 'बिल #, उत्पाद, स्टाफ, कार्य या ग्राहक से खोजें...', exportCsv: 'CSV निर्यात', pdf: 'PDF', pdfTitle: 'पहले से आख़िरी तक, हर दिन का हर ऑडिट रिकॉर्ड डाउनलोड करें',
    pdfFailed: 'PDF डाउनलोड विफल। फिर से कोशिश करें।', saved: '{{file}} सहेजा गया',
    chips: { all: 'सभी गतिविधियाँ', highRisk: '🚨 उच्च जोखिम / चेतावनी', billing: '🧾 बिल और POS', inventory: '🏷️ दाम और स्टॉक', cash: '💰 नकद और खाता', staff: '👥 स्टाफ और पहुँच' },
    time: 'समय:', times: { all: 'सभी', today: 'आज', yesterday: 'कल', '7d': '7 दिन', '30d': '30 दिन', custom: 'तारीख चुनें' }, dateChip: 'तारीख: {{date}}',
    activeFilters: 'लागू फ़िल्टर:', resetAll: 'सब हटाएँ', showing: '{{total}} में से {{n}} घटनाएँ', clickHint: 'विवरण के लिए किसी घटना या जाँचें पर क्लिक करें',
    loadingMore: 'और गतिविधियाँ आ रही हैं...', allLoaded: 'सभी {{total}} रिकॉर्ड लोड हुए', noneTitle: 'कोई ऑडिट घटना नहीं मिली',
    noneBody: 'चुने फ़िल्टर से कोई लॉग मेल नहीं खाता। तारीख बदलें या फ़िल्टर हटाएँ।',
    cols: { time: 'समय / सिंक', actor: 'कर्ता', action: 'कार्य और गंभीरता', summary: 'सारांश / लक्ष्य', inspect: 'जाँच' },
    inspect: 'जाँचें ▼', collapse: 'बंद करें ▲', collapseButton: 'बंद करें', critical: 'गंभीर', syncedMark: 'Kestrova Cloud में सिंक', offlineMark: 'ऑफ़लाइन कतार में',
    levels: { critical: 'गंभीर कार्य', warning: 'चेतावनी / बदला गया', standard: 'सामान्य गतिविधि' }, reason: 'कार्य का कारण / औचित्य',
    performedBy: 'किसने किया', platform: 'प्लेटफ़ॉर्म: {{device}}', changes: 'पाए गए बदलाव (पहले बनाम बाद)', entity: 'रिकॉर्ड:', eventDetails: 'घटना का विवरण',
    verified: 'Kestrova Cloud में सत्यापित और सुरक्षित', queuedLong: 'ऑफ़लाइन कतार में (सिंक बाकी)', willPush: 'अगले सिंक में Kestrova Cloud को अपने आप जाएगा',
    notAllowed: 'ऑडिट ट्रेल केवल मालिक और ऑडिट लॉग देखने की अनुमति वाले उपयोगकर्ता खोल सकते हैं।',
  },
};

const kn: Texts = {
  auditView: {
    rel: { justNow: 'ಈಗಷ್ಟೇ', minutes: '{{n}} ನಿಮಿಷ ಹಿಂದೆ', hours: '{{n}} ಗಂಟೆ ಹಿಂದೆ', yesterday: 'ನಿನ್ನೆ', days: '{{n}} ದಿನ ಹಿಂದೆ' },
    title: 'ಭದ್ರತೆ ಮತ್ತು ಆಡಿಟ್ ಜಾಡು', liveFeed: 'ನೇರ ಫೀಡ್', tagline: 'Kestrova Cloud ಜೊತೆ ಸಿಂಕ್ ಆದ, ತಿದ್ದುಪಡಿ ತೋರಿಸುವ ನೈಜ-ಸಮಯದ ಲಾಗ್‌ಗಳು', synced: 'Kestrova Cloud: ಸಿಂಕ್ ಆಗಿದೆ',
    queued: '{{count}} ಸಿಂಕ್‌ಗಾಗಿ ಸರದಿಯಲ್ಲಿ', sync: 'ಕ್ಲೌಡ್ ಸಿಂಕ್', syncing: 'ಸಿಂಕ್ ಆಗುತ್ತಿದೆ...', syncTitle: 'ಇತ್ತೀಚಿನ ಆಡಿಟ್ ಲಾಗ್‌ಗಳನ್ನು Kestrova Cloud ಜೊತೆ ಸಿಂಕ್ ಮಾಡಿ',
    todayActivity: 'ಇಂದಿನ ಚಟುವಟಿಕೆ', eventsLogged: 'ದಾಖಲಾದ ಘಟನೆಗಳು', highRisk: 'ಹೆಚ್ಚಿನ ಅಪಾಯದ ಎಚ್ಚರಿಕೆ', deletesVoids: 'ಅಳಿಸುವಿಕೆ / ರದ್ದು', priceStock: 'ಬೆಲೆ ಮತ್ತು ದಾಸ್ತಾನು',
    adjustments: 'ಹೊಂದಾಣಿಕೆಗಳು', cloud: 'ಕ್ಲೌಡ್', pushed: 'ಕಳುಹಿಸಲಾಗಿದೆ', pending: '{{count}} ಬಾಕಿ', allSynced: '100%',
    search: 'ಬಿಲ್ #, ಉತ್ಪನ್ನ, ಸಿಬ್ಬಂದಿ, ಕ್ರಿಯೆ ಅಥವಾ ಗ್ರಾಹಕರಿಂದ ಹುಡುಕಿ...', exportCsv: 'CSV ರಫ್ತು', pdf: 'PDF', pdfTitle: 'ಮೊದಲಿನಿಂದ ಕೊನೆಯವರೆಗೆ ಎಲ್ಲಾ ದಿನಗಳ ಪ್ರತಿ ಆಡಿಟ್ ದಾಖಲೆ ಡೌನ್‌ಲೋಡ್ ಮಾಡಿ',
    pdfFailed: 'PDF ಡೌನ್‌ಲೋಡ್ ವಿಫಲವಾಯಿತು. ಮತ್ತೆ ಪ್ರಯತ್ನಿಸಿ.', saved: '{{file}} ಉಳಿಸಲಾಗಿದೆ',
    chips: { all: 'ಎಲ್ಲಾ ಚಟುವಟಿಕೆಗಳು', highRisk: '🚨 ಹೆಚ್ಚಿನ ಅಪಾಯ / ಎಚ್ಚರಿಕೆ', billing: '🧾 ಬಿಲ್ ಮತ್ತು POS', inventory: '🏷️ ಬೆಲೆ ಮತ್ತು ದಾಸ್ತಾನು', cash: '💰 ನಗದು ಮತ್ತು ಖಾತೆ', staff: '👥 ಸಿಬ್ಬಂದಿ ಮತ್ತು ಪ್ರವೇಶ' },
    time: 'ಸಮಯ:', times: { all: 'ಎಲ್ಲಾ', today: 'ಇಂದು', yesterday: 'ನಿನ್ನೆ', '7d': '7 ದಿನ', '30d': '30 ದಿನ', custom: 'ದಿನಾಂಕ ಆರಿಸಿ' }, dateChip: 'ದಿನಾಂಕ: {{date}}',
    activeFilters: 'ಸಕ್ರಿಯ ಫಿಲ್ಟರ್‌ಗಳು:', resetAll: 'ಎಲ್ಲಾ ತೆಗೆಯಿರಿ', showing: '{{total}} ರಲ್ಲಿ {{n}} ಘಟನೆಗಳು', clickHint: 'ವಿವರಕ್ಕಾಗಿ ಯಾವುದೇ ಘಟನೆ ಅಥವಾ ಪರಿಶೀಲಿಸಿ ಒತ್ತಿ',
    loadingMore: 'ಇನ್ನಷ್ಟು ಚಟುವಟಿಕೆಗಳು ಬರುತ್ತಿವೆ...', allLoaded: 'ಎಲ್ಲಾ {{total}} ದಾಖಲೆಗಳು ಬಂದಿವೆ', noneTitle: 'ಯಾವುದೇ ಆಡಿಟ್ ಘಟನೆ ಸಿಗಲಿಲ್ಲ',
    noneBody: 'ಆರಿಸಿದ ಫಿಲ್ಟರ್‌ಗೆ ಯಾವುದೇ ಲಾಗ್ ಹೊಂದುತ್ತಿಲ್ಲ. ದಿನಾಂಕ ಬದಲಿಸಿ ಅಥವಾ ಫಿಲ್ಟರ್ ತೆಗೆಯಿರಿ.',
    cols: { time: 'ಸಮಯ / ಸಿಂಕ್', actor: 'ಮಾಡಿದವರು', action: 'ಕ್ರಿಯೆ ಮತ್ತು ತೀವ್ರತೆ', summary: 'ಸಾರಾಂಶ / ಗುರಿ', inspect: 'ಪರಿಶೀಲನೆ' },
    inspect: 'ಪರಿಶೀಲಿಸಿ ▼', collapse: 'ಮುಚ್ಚಿ ▲', collapseButton: 'ಮುಚ್ಚಿ', critical: 'ಗಂಭೀರ', syncedMark: 'Kestrova Cloud ಗೆ ಸಿಂಕ್ ಆಗಿದೆ', offlineMark: 'ಆಫ್‌ಲೈನ್ ಸರದಿಯಲ್ಲಿ',
    levels: { critical: 'ಗಂಭೀರ ಕ್ರಿಯೆ', warning: 'ಎಚ್ಚರಿಕೆ / ಬದಲಾಗಿದೆ', standard: 'ಸಾಮಾನ್ಯ ಚಟುವಟಿಕೆ' }, reason: 'ಕ್ರಿಯೆಯ ಕಾರಣ / ಸಮರ್ಥನೆ',
    performedBy: 'ಮಾಡಿದವರು', platform: 'ವೇದಿಕೆ: {{device}}', changes: 'ಕಂಡ ಬದಲಾವಣೆಗಳು (ಮೊದಲು ಮತ್ತು ನಂತರ)', entity: 'ದಾಖಲೆ:', eventDetails: 'ಘಟನೆಯ ವಿವರ',
    verified: 'Kestrova Cloud ನಲ್ಲಿ ಪರಿಶೀಲಿಸಿ ಸುರಕ್ಷಿತವಾಗಿ ಉಳಿಸಲಾಗಿದೆ', queuedLong: 'ಆಫ್‌ಲೈನ್ ಸರದಿಯಲ್ಲಿ (ಸಿಂಕ್ ಬಾಕಿ)', willPush: 'ಮುಂದಿನ ಸಿಂಕ್‌ನಲ್ಲಿ Kestrova Cloud ಗೆ ತಾನಾಗಿ ಹೋಗುತ್ತದೆ',
    notAllowed: 'ಆಡಿಟ್ ಜಾಡನ್ನು ಮಾಲೀಕರು ಮತ್ತು ಆಡಿಟ್ ಲಾಗ್ ನೋಡಲು ಅನುಮತಿ ಇರುವವರು ಮಾತ್ರ ತೆರೆಯಬಹುದು.',
  },
};

let added = false;
export function addAuditTexts(): void {
  if (added) return;
  added = true;
  addTranslations({ en, hi, kn });
}
