// Texts of the shared interface pieces, in the three languages.
import { addTranslations } from '../i18n';

const en = { ui: { deviceOffline: 'Device is offline', datePlaceholder: 'DD/MM/YYYY', chooseDate: 'Choose date', chunkFailed: 'This screen could not be loaded.', chunkRetry: 'Try again' } };
const hi: typeof en = { ui: { deviceOffline: 'डिवाइस ऑफ़लाइन है', datePlaceholder: 'दिन/माह/वर्ष', chooseDate: 'तारीख चुनें', chunkFailed: 'यह स्क्रीन लोड नहीं हो सकी।', chunkRetry: 'फिर से कोशिश करें' } };
const kn: typeof en = { ui: { deviceOffline: 'ಸಾಧನ ಆಫ್‌ಲೈನ್ ಆಗಿದೆ', datePlaceholder: 'ದಿನ/ತಿಂಗಳು/ವರ್ಷ', chooseDate: 'ದಿನಾಂಕ ಆಯ್ಕೆಮಾಡಿ', chunkFailed: 'ಈ ಪರದೆಯನ್ನು ಲೋಡ್ ಮಾಡಲಾಗಲಿಲ್ಲ.', chunkRetry: 'ಮತ್ತೆ ಪ್ರಯತ್ನಿಸಿ' } };

addTranslations({ en, hi, kn });
