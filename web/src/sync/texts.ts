// Texts of the sync that users see (toasts of the sync buttons), in the three languages.
import { addTranslations, t } from '../core/i18n';

const en = {
  sync: {
    checkingCloud: 'Checking the cloud connection. Local changes are kept.',
    offlineWillSync: 'Device is offline. Changes will sync when connected.',
    noStore: 'No active store selected for sync.',
    error: 'Sync error: {{message}}',
    partial: 'Some changes could not sync; local work is kept.',
    complete: 'Sync complete! Cloud data updated.',
    offlineResync: 'Device is offline. Connect to internet to re-sync.',
    noStoreResync: 'No active store selected for re-sync.',
    resyncStarting: 'Starting full cloud re-sync...',
    resyncComplete: 'Full Re-Sync complete! All records reconciled.',
    resyncFailed: 'Full Re-Sync failed: {{message}}',
    setAside: '{{count}} records could not reach the cloud: {{reason}}',
    renumbered: 'Another till had already used bill number {{from}}: this bill is now {{to}}',
  },
};

addTranslations({
  en,
  hi: {
    sync: {
      checkingCloud: 'क्लाउड कनेक्शन जाँचा जा रहा है। स्थानीय बदलाव सुरक्षित हैं।',
      offlineWillSync: 'डिवाइस ऑफ़लाइन है। कनेक्ट होने पर बदलाव सिंक होंगे।',
      noStore: 'सिंक के लिए कोई सक्रिय स्टोर नहीं चुना गया।',
      error: 'सिंक त्रुटि: {{message}}',
      partial: 'कुछ बदलाव सिंक नहीं हो सके; स्थानीय काम सुरक्षित है।',
      complete: 'सिंक पूरा! क्लाउड डेटा अपडेट हुआ।',
      offlineResync: 'डिवाइस ऑफ़लाइन है। दोबारा सिंक के लिए इंटरनेट से जुड़ें।',
      noStoreResync: 'दोबारा सिंक के लिए कोई सक्रिय स्टोर नहीं चुना गया।',
      resyncStarting: 'पूरा क्लाउड री-सिंक शुरू हो रहा है...',
      resyncComplete: 'पूरा री-सिंक पूरा! सभी रिकॉर्ड मिलाए गए।',
      resyncFailed: 'पूरा री-सिंक विफल: {{message}}',
      setAside: '{{count}} रिकॉर्ड क्लाउड तक नहीं पहुँच सके: {{reason}}',
      renumbered: 'बिल नंबर {{from}} दूसरे काउंटर ने पहले ही इस्तेमाल कर लिया था: यह बिल अब {{to}} है',
    },
  },
  kn: {
    sync: {
      checkingCloud: 'ಕ್ಲೌಡ್ ಸಂಪರ್ಕವನ್ನು ಪರಿಶೀಲಿಸಲಾಗುತ್ತಿದೆ. ಸ್ಥಳೀಯ ಬದಲಾವಣೆಗಳು ಉಳಿದಿವೆ.',
      offlineWillSync: 'ಸಾಧನ ಆಫ್‌ಲೈನ್‌ನಲ್ಲಿದೆ. ಸಂಪರ್ಕವಾದಾಗ ಬದಲಾವಣೆಗಳು ಸಿಂಕ್ ಆಗುತ್ತವೆ.',
      noStore: 'ಸಿಂಕ್‌ಗಾಗಿ ಯಾವುದೇ ಸಕ್ರಿಯ ಅಂಗಡಿ ಆಯ್ಕೆಯಾಗಿಲ್ಲ.',
      error: 'ಸಿಂಕ್ ದೋಷ: {{message}}',
      partial: 'ಕೆಲವು ಬದಲಾವಣೆಗಳು ಸಿಂಕ್ ಆಗಲಿಲ್ಲ; ಸ್ಥಳೀಯ ಕೆಲಸ ಉಳಿದಿದೆ.',
      complete: 'ಸಿಂಕ್ ಪೂರ್ಣ! ಕ್ಲೌಡ್ ಡೇಟಾ ನವೀಕರಿಸಲಾಗಿದೆ.',
      offlineResync: 'ಸಾಧನ ಆಫ್‌ಲೈನ್‌ನಲ್ಲಿದೆ. ಮರು-ಸಿಂಕ್‌ಗಾಗಿ ಇಂಟರ್ನೆಟ್‌ಗೆ ಸಂಪರ್ಕಿಸಿ.',
      noStoreResync: 'ಮರು-ಸಿಂಕ್‌ಗಾಗಿ ಯಾವುದೇ ಸಕ್ರಿಯ ಅಂಗಡಿ ಆಯ್ಕೆಯಾಗಿಲ್ಲ.',
      resyncStarting: 'ಪೂರ್ಣ ಕ್ಲೌಡ್ ಮರು-ಸಿಂಕ್ ಪ್ರಾರಂಭವಾಗುತ್ತಿದೆ...',
      resyncComplete: 'ಪೂರ್ಣ ಮರು-ಸಿಂಕ್ ಪೂರ್ಣ! ಎಲ್ಲಾ ದಾಖಲೆಗಳು ಹೊಂದಾಣಿಕೆಯಾಗಿವೆ.',
      resyncFailed: 'ಪೂರ್ಣ ಮರು-ಸಿಂಕ್ ವಿಫಲವಾಗಿದೆ: {{message}}',
      setAside: '{{count}} ದಾಖಲೆಗಳು ಕ್ಲೌಡ್ ತಲುಪಲಿಲ್ಲ: {{reason}}',
      renumbered: 'ಬಿಲ್ ಸಂಖ್ಯೆ {{from}} ಅನ್ನು ಇನ್ನೊಂದು ಕೌಂಟರ್ ಈಗಾಗಲೇ ಬಳಸಿತ್ತು: ಈ ಬಿಲ್ ಈಗ {{to}}',
    },
  },
});

export type SyncTextKey = keyof typeof en.sync;
export const syncText = (key: SyncTextKey, values?: Record<string, string>) => t(`sync.${key}`, values ?? {}) as string;
