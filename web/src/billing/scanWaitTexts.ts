// The message of a Save pressed while a scanned item is still being looked up, in the three languages.
import { addTranslations } from '../core/i18n';

const en = { scanWait: { saveAfterScan: 'Saving as soon as the scanned item is on the bill' } };
const hi = { scanWait: { saveAfterScan: 'स्कैन की गई चीज़ बिल में आते ही बिल सेव होगा' } };
const kn = { scanWait: { saveAfterScan: 'ಸ್ಕ್ಯಾನ್ ಮಾಡಿದ ಐಟಂ ಬಿಲ್‌ಗೆ ಬಂದ ತಕ್ಷಣ ಬಿಲ್ ಉಳಿಸಲಾಗುತ್ತದೆ' } };

addTranslations({ en, hi, kn });
