// Results of saving a staff member's commission rule, in the three languages.
import { addTranslations } from '../core/i18n';

const en = {
  commissionRule: {
    removedHere: 'Commission rules removed on this device. Cloud sync will run once this staff account exists online.',
    removeDeferred: 'Commission changes saved locally. Cloud delete was deferred; will retry when online.',
    savedHere: 'Commission saved on this device. Cloud sync will run once this staff account exists online.',
    saveDeferred: 'Commission saved locally. Cloud sync was deferred until the staff profile exists online.',
  },
};

const hi = {
  commissionRule: {
    removedHere: 'कमीशन नियम इस डिवाइस पर हटा दिए गए। यह स्टाफ खाता ऑनलाइन बनते ही क्लाउड सिंक होगा।',
    removeDeferred: 'कमीशन बदलाव इसी डिवाइस पर सहेजे गए। क्लाउड से हटाना बाद में होगा; ऑनलाइन होने पर फिर कोशिश होगी।',
    savedHere: 'कमीशन इस डिवाइस पर सहेजा गया। यह स्टाफ खाता ऑनलाइन बनते ही क्लाउड सिंक होगा।',
    saveDeferred: 'कमीशन इसी डिवाइस पर सहेजा गया। स्टाफ प्रोफ़ाइल ऑनलाइन बनने तक क्लाउड सिंक रुका है।',
  },
};

const kn = {
  commissionRule: {
    removedHere: 'ಕಮಿಷನ್ ನಿಯಮಗಳನ್ನು ಈ ಸಾಧನದಲ್ಲಿ ತೆಗೆದುಹಾಕಲಾಗಿದೆ. ಈ ಸಿಬ್ಬಂದಿ ಖಾತೆ ಆನ್‌ಲೈನ್‌ನಲ್ಲಿ ಸಿದ್ಧವಾದ ತಕ್ಷಣ ಕ್ಲೌಡ್ ಸಿಂಕ್ ಆಗುತ್ತದೆ.',
    removeDeferred: 'ಕಮಿಷನ್ ಬದಲಾವಣೆಗಳನ್ನು ಈ ಸಾಧನದಲ್ಲೇ ಉಳಿಸಲಾಗಿದೆ. ಕ್ಲೌಡ್‌ನಿಂದ ತೆಗೆಯುವುದು ನಂತರ; ಆನ್‌ಲೈನ್ ಆದಾಗ ಮತ್ತೆ ಪ್ರಯತ್ನಿಸಲಾಗುತ್ತದೆ.',
    savedHere: 'ಕಮಿಷನ್ ಅನ್ನು ಈ ಸಾಧನದಲ್ಲಿ ಉಳಿಸಲಾಗಿದೆ. ಈ ಸಿಬ್ಬಂದಿ ಖಾತೆ ಆನ್‌ಲೈನ್‌ನಲ್ಲಿ ಸಿದ್ಧವಾದ ತಕ್ಷಣ ಕ್ಲೌಡ್ ಸಿಂಕ್ ಆಗುತ್ತದೆ.',
    saveDeferred: 'ಕಮಿಷನ್ ಅನ್ನು ಈ ಸಾಧನದಲ್ಲೇ ಉಳಿಸಲಾಗಿದೆ. ಸಿಬ್ಬಂದಿ ಪ್ರೊಫೈಲ್ ಆನ್‌ಲೈನ್‌ನಲ್ಲಿ ಸಿದ್ಧವಾಗುವವರೆಗೆ ಕ್ಲೌಡ್ ಸಿಂಕ್ ತಡೆಹಿಡಿಯಲಾಗಿದೆ.',
  },
};

addTranslations({ en, hi, kn });
