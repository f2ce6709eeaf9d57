// Texts of the shared interface pieces, in the three languages.
import { addTranslations } from '../i18n';

const en = { ui: { deviceOffline: 'Device is offline' } };
const hi: typeof en = { ui: { deviceOffline: 'डिवाइस ऑफ़लाइन है' } };
const kn: typeof en = { ui: { deviceOffline: 'ಸಾಧನ ಆಫ್‌ಲೈನ್ ಆಗಿದೆ' } };

addTranslations({ en, hi, kn });
