// Texts of the troubleshooting tools of Settings → Customer info, in the three languages.
import { addTranslations } from '../core/i18n';

const en = {
  customerInfo: {
    team: 'Team', noTeam: 'No team members on this device', tools: 'Troubleshooting',
    deltaSync: 'Delta Sync', fullResync: 'Full Re-sync', pushInvoices: 'Force Push Invoices', pushProducts: 'Force Push Products',
    pullProducts: 'Force Pull Products', commissions: 'Re-sync Commissions', repairOwner: 'Repair Owner Profile',
    resetCache: 'Reset App Cache', resetCacheDone: 'The cache was already reset today', consoleDump: 'Download Console Dump',
    clearDb: 'Clear Local Database', clearAsk: 'Clear every record on this device? Your changes are sent to the cloud first; the data is downloaded again afterwards.',
    clearRefused: 'Not cleared: {{n}} changes have not reached the cloud yet. Connect to the internet and try again.',
    cleared: 'Local database cleared. Reloading…', working: 'Working…', done: '{{what}}: done', failed: '{{what}} failed: {{message}}',
    offline: 'You are offline. Connect to the internet and try again.',
  },
};
const hi = {
  customerInfo: {
    team: 'टीम', noTeam: 'इस डिवाइस पर कोई टीम सदस्य नहीं', tools: 'समस्या निवारण',
    deltaSync: 'बदलाव सिंक', fullResync: 'पूरा री-सिंक', pushInvoices: 'बिल ज़बरदस्ती भेजें', pushProducts: 'उत्पाद ज़बरदस्ती भेजें',
    pullProducts: 'उत्पाद ज़बरदस्ती लाएँ', commissions: 'कमीशन री-सिंक', repairOwner: 'मालिक प्रोफ़ाइल ठीक करें',
    resetCache: 'ऐप कैश रीसेट करें', resetCacheDone: 'कैश आज पहले ही रीसेट हो चुका है', consoleDump: 'कंसोल डंप डाउनलोड करें',
    clearDb: 'लोकल डेटाबेस साफ़ करें', clearAsk: 'इस डिवाइस के सभी रिकॉर्ड साफ़ करें? आपके बदलाव पहले क्लाउड पर भेजे जाएँगे; डेटा बाद में फिर से डाउनलोड होगा।',
    clearRefused: 'साफ़ नहीं हुआ: {{n}} बदलाव अभी क्लाउड तक नहीं पहुँचे। इंटरनेट से जुड़ें और फिर कोशिश करें।',
    cleared: 'लोकल डेटाबेस साफ़ हुआ। फिर से लोड हो रहा है…', working: 'काम चल रहा है…', done: '{{what}}: पूरा', failed: '{{what}} विफल: {{message}}',
    offline: 'आप ऑफ़लाइन हैं। इंटरनेट से जुड़ें और फिर कोशिश करें।',
  },
};
const kn = {
  customerInfo: {
    team: 'ತಂಡ', noTeam: 'ಈ ಸಾಧನದಲ್ಲಿ ತಂಡದ ಸದಸ್ಯರಿಲ್ಲ', tools: 'ಸಮಸ್ಯೆ ನಿವಾರಣೆ',
    deltaSync: 'ಬದಲಾವಣೆ ಸಿಂಕ್', fullResync: 'ಪೂರ್ಣ ಮರು-ಸಿಂಕ್', pushInvoices: 'ಬಿಲ್‌ಗಳನ್ನು ಬಲವಂತವಾಗಿ ಕಳುಹಿಸಿ', pushProducts: 'ಉತ್ಪನ್ನಗಳನ್ನು ಬಲವಂತವಾಗಿ ಕಳುಹಿಸಿ',
    pullProducts: 'ಉತ್ಪನ್ನಗಳನ್ನು ಬಲವಂತವಾಗಿ ತನ್ನಿ', commissions: 'ಕಮಿಷನ್ ಮರು-ಸಿಂಕ್', repairOwner: 'ಮಾಲೀಕರ ಪ್ರೊಫೈಲ್ ಸರಿಪಡಿಸಿ',
    resetCache: 'ಆ್ಯಪ್ ಕ್ಯಾಶ್ ಮರುಹೊಂದಿಸಿ', resetCacheDone: 'ಕ್ಯಾಶ್ ಇಂದು ಈಗಾಗಲೇ ಮರುಹೊಂದಿಸಲಾಗಿದೆ', consoleDump: 'ಕನ್ಸೋಲ್ ಡಂಪ್ ಡೌನ್‌ಲೋಡ್ ಮಾಡಿ',
    clearDb: 'ಸ್ಥಳೀಯ ಡೇಟಾಬೇಸ್ ಅಳಿಸಿ', clearAsk: 'ಈ ಸಾಧನದ ಎಲ್ಲಾ ದಾಖಲೆಗಳನ್ನು ಅಳಿಸಬೇಕೆ? ನಿಮ್ಮ ಬದಲಾವಣೆಗಳನ್ನು ಮೊದಲು ಕ್ಲೌಡ್‌ಗೆ ಕಳುಹಿಸಲಾಗುತ್ತದೆ; ನಂತರ ಡೇಟಾ ಮತ್ತೆ ಡೌನ್‌ಲೋಡ್ ಆಗುತ್ತದೆ.',
    clearRefused: 'ಅಳಿಸಲಿಲ್ಲ: {{n}} ಬದಲಾವಣೆಗಳು ಇನ್ನೂ ಕ್ಲೌಡ್ ತಲುಪಿಲ್ಲ. ಇಂಟರ್ನೆಟ್‌ಗೆ ಸಂಪರ್ಕಿಸಿ ಮತ್ತೆ ಪ್ರಯತ್ನಿಸಿ.',
    cleared: 'ಸ್ಥಳೀಯ ಡೇಟಾಬೇಸ್ ಅಳಿಸಲಾಗಿದೆ. ಮರುಲೋಡ್ ಆಗುತ್ತಿದೆ…', working: 'ಕೆಲಸ ನಡೆಯುತ್ತಿದೆ…', done: '{{what}}: ಮುಗಿದಿದೆ', failed: '{{what}} ವಿಫಲ: {{message}}',
    offline: 'ನೀವು ಆಫ್‌ಲೈನ್‌ನಲ್ಲಿದ್ದೀರಿ. ಇಂಟರ್ನೆಟ್‌ಗೆ ಸಂಪರ್ಕಿಸಿ ಮತ್ತೆ ಪ್ರಯತ್ನಿಸಿ.',
  },
};
addTranslations({ en, hi, kn });
