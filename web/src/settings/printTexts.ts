// Texts of the Print Templates tab's gallery and hand-over panel.
import { addTranslations } from '../core/i18n';

const en = {
  printSettings: {
    editTip: 'Double-tap to edit settings',
  },
};

const hi = {
  printSettings: {
    editTip: 'सेटिंग्स बदलने के लिए दो बार टैप करें',
  },
};

const kn = {
  printSettings: {
    editTip: 'ಸೆಟ್ಟಿಂಗ್‌ಗಳನ್ನು ಬದಲಿಸಲು ಎರಡು ಬಾರಿ ಟ್ಯಾಪ್ ಮಾಡಿ',
  },
};

addTranslations({ en, hi, kn });
