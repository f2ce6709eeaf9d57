// Texts of the lookups shown in the buyer blocks of the billing screen and the touch POS.
import { addTranslations } from '../core/i18n';

const en = {
  pinLookup: {
    viewAll: 'View all localities for this PIN', title: 'Localities for PIN {{pin}}', tapToSelect: 'Tap to select', selected: '✓ Selected', close: 'Close',
  },
};
type Texts = typeof en;

const hi: Texts = {
  pinLookup: {
    viewAll: 'इस पिन के सभी इलाके देखें', title: 'पिन {{pin}} के इलाके', tapToSelect: 'चुनने के लिए टैप करें', selected: '✓ चुना गया', close: 'बंद करें',
  },
};

const kn: Texts = {
  pinLookup: {
    viewAll: 'ಈ ಪಿನ್‌ನ ಎಲ್ಲಾ ಪ್ರದೇಶಗಳನ್ನು ನೋಡಿ', title: 'ಪಿನ್ {{pin}} ಪ್ರದೇಶಗಳು', tapToSelect: 'ಆಯ್ಕೆ ಮಾಡಲು ಟ್ಯಾಪ್ ಮಾಡಿ', selected: '✓ ಆಯ್ಕೆಯಾಗಿದೆ', close: 'ಮುಚ್ಚಿ',
  },
};

addTranslations({ en, hi, kn });
