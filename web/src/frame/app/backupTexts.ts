// Messages of the full backup, the restore and the device reset, in the three languages.
import { addTranslations } from '../../core/i18n';

const en = {
  backupMsg: {
    reasonExport: 'full backup export', reasonRestore: 'restore from backup', cancelled: 'Backup cancelled', fetching: 'Fetching data for backup...',
    encryptFailed: 'Encryption failed, backup saved as unencrypted', downloaded: 'Backup downloaded successfully', failed: 'Backup failed: {{message}}',
    ownerOnlyRestore: 'Only Owner can restore from backup', passwordRequired: 'Password required for encrypted backup', restoreCancelled: 'Restore cancelled',
    restored: 'Data restored successfully', restoreFailed: 'Restore failed: {{message}}', decryptFailed: 'Decryption failed: {{message}}',
    resetTitle: 'CRITICAL WARNING: RESET ALL?', resetBody: 'This will PERMANENTLY DELETE all invoices, stock, settings, and customers. This cannot be undone.',
  },
};

const hi: typeof en = {
  backupMsg: {
    reasonExport: 'पूरा बैकअप निकालना', reasonRestore: 'बैकअप से वापस लाना', cancelled: 'बैकअप रद्द किया गया', fetching: 'बैकअप के लिए डेटा लाया जा रहा है...',
    encryptFailed: 'एन्क्रिप्शन नहीं हुआ, बैकअप बिना एन्क्रिप्शन के सहेजा गया', downloaded: 'बैकअप डाउनलोड हो गया', failed: 'बैकअप विफल: {{message}}',
    ownerOnlyRestore: 'केवल मालिक बैकअप से वापस ला सकते हैं', passwordRequired: 'एन्क्रिप्टेड बैकअप के लिए पासवर्ड ज़रूरी है', restoreCancelled: 'वापस लाना रद्द किया गया',
    restored: 'डेटा वापस आ गया', restoreFailed: 'वापस लाना विफल: {{message}}', decryptFailed: 'डिक्रिप्शन विफल: {{message}}',
    resetTitle: 'गंभीर चेतावनी: सब कुछ रीसेट करें?', resetBody: 'इससे सभी इनवॉइस, स्टॉक, सेटिंग्स और ग्राहक हमेशा के लिए मिट जाएँगे। यह वापस नहीं हो सकता।',
  },
};

const kn: typeof en = {
  backupMsg: {
    reasonExport: 'ಪೂರ್ಣ ಬ್ಯಾಕಪ್ ರಫ್ತು', reasonRestore: 'ಬ್ಯಾಕಪ್‌ನಿಂದ ಮರುಸ್ಥಾಪನೆ', cancelled: 'ಬ್ಯಾಕಪ್ ರದ್ದಾಗಿದೆ', fetching: 'ಬ್ಯಾಕಪ್‌ಗಾಗಿ ಡೇಟಾ ತರಲಾಗುತ್ತಿದೆ...',
    encryptFailed: 'ಎನ್‌ಕ್ರಿಪ್ಶನ್ ವಿಫಲ, ಬ್ಯಾಕಪ್ ಎನ್‌ಕ್ರಿಪ್ಟ್ ಮಾಡದೆ ಉಳಿಸಲಾಗಿದೆ', downloaded: 'ಬ್ಯಾಕಪ್ ಡೌನ್‌ಲೋಡ್ ಆಗಿದೆ', failed: 'ಬ್ಯಾಕಪ್ ವಿಫಲ: {{message}}',
    ownerOnlyRestore: 'ಮಾಲೀಕರು ಮಾತ್ರ ಬ್ಯಾಕಪ್‌ನಿಂದ ಮರುಸ್ಥಾಪಿಸಬಹುದು', passwordRequired: 'ಎನ್‌ಕ್ರಿಪ್ಟ್ ಮಾಡಿದ ಬ್ಯಾಕಪ್‌ಗೆ ಪಾಸ್‌ವರ್ಡ್ ಬೇಕು', restoreCancelled: 'ಮರುಸ್ಥಾಪನೆ ರದ್ದಾಗಿದೆ',
    restored: 'ಡೇಟಾ ಮರುಸ್ಥಾಪಿಸಲಾಗಿದೆ', restoreFailed: 'ಮರುಸ್ಥಾಪನೆ ವಿಫಲ: {{message}}', decryptFailed: 'ಡಿಕ್ರಿಪ್ಶನ್ ವಿಫಲ: {{message}}',
    resetTitle: 'ಗಂಭೀರ ಎಚ್ಚರಿಕೆ: ಎಲ್ಲವನ್ನೂ ಮರುಹೊಂದಿಸುವುದೇ?', resetBody: 'ಇದು ಎಲ್ಲಾ ಇನ್‌ವಾಯ್ಸ್, ಸ್ಟಾಕ್, ಸೆಟ್ಟಿಂಗ್ ಮತ್ತು ಗ್ರಾಹಕರನ್ನು ಶಾಶ್ವತವಾಗಿ ಅಳಿಸುತ್ತದೆ. ಇದನ್ನು ಹಿಂಪಡೆಯಲಾಗದು.',
  },
};

addTranslations({ en, hi, kn });
