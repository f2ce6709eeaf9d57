// Texts of the shared interface pieces, in the three languages.
import { addTranslations } from '../i18n';

const en = { ui: { deviceOffline: 'Device is offline', datePlaceholder: 'DD/MM/YYYY', chooseDate: 'Choose date' } };
const hi: typeof en = { ui: { deviceOffline: 'डिवाइस ऑफ़लाइन है', datePlaceholder: 'दिन/माह/वर्ष', chooseDate: 'तारीख चुनें' } };
const kn: typeof en = { ui: { deviceOffline: 'ಸಾಧನ ಆಫ್‌ಲೈನ್ ಆಗಿದೆ', datePlaceholder: 'ದಿನ/ತಿಂಗಳು/ವರ್ಷ', chooseDate: 'ದಿನಾಂಕ ಆಯ್ಕೆಮಾಡಿ' } };

addTranslations({ en, hi, kn });
