// Messages about a backup file (reading it, who may make one, its password), in the three languages.
import { addTranslations } from '../core/i18n';

addTranslations({
  en: {
    backupFile: {
      invalid: 'Invalid backup file format', badFormat: 'Invalid backup format', noKeyInfo: 'Missing required encryption metadata', unknownCipher: 'Unsupported encryption algorithm',
      badData: 'Invalid backup data structure', signIn: 'Please log in to create a backup', ownerOnly: 'Only Owner can export full backup',
      noRight: 'You do not have permission to create backups', wrongPassword: 'Incorrect password. Please try again.',
      corrupted: 'The backup file is damaged: its contents do not match its check. Use another copy.', decryptFailed: 'Decryption failed: {{message}}',
    },
  },
  hi: {
    backupFile: {
      invalid: 'बैकअप फ़ाइल का प्रारूप गलत है', badFormat: 'यह बैकअप का सही प्रारूप नहीं है', noKeyInfo: 'एन्क्रिप्शन की ज़रूरी जानकारी नहीं है', unknownCipher: 'यह एन्क्रिप्शन तरीका समर्थित नहीं है',
      badData: 'बैकअप के डेटा की बनावट गलत है', signIn: 'बैकअप बनाने के लिए कृपया लॉग इन करें', ownerOnly: 'पूरा बैकअप केवल मालिक निकाल सकते हैं',
      noRight: 'आपको बैकअप बनाने की अनुमति नहीं है', wrongPassword: 'गलत पासवर्ड। कृपया फिर से कोशिश करें।',
      corrupted: 'बैकअप फ़ाइल ख़राब है: उसकी सामग्री उसकी जाँच से मेल नहीं खाती। दूसरी कॉपी इस्तेमाल करें।', decryptFailed: 'डिक्रिप्शन विफल: {{message}}',
    },
  },
  kn: {
    backupFile: {
      invalid: 'ಬ್ಯಾಕಪ್ ಫೈಲ್‌ನ ಸ್ವರೂಪ ತಪ್ಪಾಗಿದೆ', badFormat: 'ಇದು ಬ್ಯಾಕಪ್‌ನ ಸರಿಯಾದ ಸ್ವರೂಪವಲ್ಲ', noKeyInfo: 'ಎನ್‌ಕ್ರಿಪ್ಶನ್‌ನ ಅಗತ್ಯ ಮಾಹಿತಿ ಇಲ್ಲ', unknownCipher: 'ಈ ಎನ್‌ಕ್ರಿಪ್ಶನ್ ವಿಧಾನ ಬೆಂಬಲಿತವಲ್ಲ',
      badData: 'ಬ್ಯಾಕಪ್ ಡೇಟಾದ ರಚನೆ ತಪ್ಪಾಗಿದೆ', signIn: 'ಬ್ಯಾಕಪ್ ಮಾಡಲು ದಯವಿಟ್ಟು ಲಾಗಿನ್ ಮಾಡಿ', ownerOnly: 'ಪೂರ್ಣ ಬ್ಯಾಕಪ್ ಅನ್ನು ಮಾಲೀಕರು ಮಾತ್ರ ರಫ್ತು ಮಾಡಬಹುದು',
      noRight: 'ಬ್ಯಾಕಪ್ ಮಾಡಲು ನಿಮಗೆ ಅನುಮತಿ ಇಲ್ಲ', wrongPassword: 'ತಪ್ಪು ಪಾಸ್‌ವರ್ಡ್. ದಯವಿಟ್ಟು ಮತ್ತೆ ಪ್ರಯತ್ನಿಸಿ.',
      corrupted: 'ಬ್ಯಾಕಪ್ ಫೈಲ್ ಹಾಳಾಗಿದೆ: ಅದರ ವಿಷಯ ಅದರ ಪರಿಶೀಲನೆಗೆ ಹೊಂದುವುದಿಲ್ಲ. ಇನ್ನೊಂದು ಪ್ರತಿಯನ್ನು ಬಳಸಿ.', decryptFailed: 'ಡಿಕ್ರಿಪ್ಶನ್ ವಿಫಲ: {{message}}',
    },
  },
});
