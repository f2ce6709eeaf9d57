// Texts of the lookups shown in the buyer blocks of the billing screen and the touch POS: the PIN's
// localities and the GSTIN and PIN look-up toasts.
import { addTranslations } from '../core/i18n';

const en = {
  pinLookup: {
    viewAll: 'View all localities for this PIN', title: 'Localities for PIN {{pin}}', tapToSelect: 'Tap to select', selected: '✓ Selected', close: 'Close',
    offline: 'PIN offline — confirm state / district / city',
  },
  gstinLookup: { failed: 'Could not verify GSTIN. Check number or try again.', partial: 'GSTIN: could not load full details. State filled from GSTIN.' },
};
type Texts = typeof en;

const hi: Texts = {
  pinLookup: {
    viewAll: 'इस पिन के सभी इलाके देखें', title: 'पिन {{pin}} के इलाके', tapToSelect: 'चुनने के लिए टैप करें', selected: '✓ चुना गया', close: 'बंद करें',
    offline: 'पिन ऑफ़लाइन — राज्य / ज़िला / शहर जाँच लें',
  },
  gstinLookup: { failed: 'GSTIN की पुष्टि नहीं हो सकी। नंबर जाँचें या फिर से कोशिश करें।', partial: 'GSTIN: पूरा विवरण नहीं मिल सका। राज्य GSTIN से भरा गया।' },
};

const kn: Texts = {
  pinLookup: {
    viewAll: 'ಈ ಪಿನ್‌ನ ಎಲ್ಲಾ ಪ್ರದೇಶಗಳನ್ನು ನೋಡಿ', title: 'ಪಿನ್ {{pin}} ಪ್ರದೇಶಗಳು', tapToSelect: 'ಆಯ್ಕೆ ಮಾಡಲು ಟ್ಯಾಪ್ ಮಾಡಿ', selected: '✓ ಆಯ್ಕೆಯಾಗಿದೆ', close: 'ಮುಚ್ಚಿ',
    offline: 'ಪಿನ್ ಆಫ್‌ಲೈನ್ — ರಾಜ್ಯ / ಜಿಲ್ಲೆ / ನಗರವನ್ನು ಪರಿಶೀಲಿಸಿ',
  },
  gstinLookup: { failed: 'GSTIN ಪರಿಶೀಲಿಸಲಾಗಲಿಲ್ಲ. ಸಂಖ್ಯೆ ಪರಿಶೀಲಿಸಿ ಅಥವಾ ಮತ್ತೆ ಪ್ರಯತ್ನಿಸಿ.', partial: 'GSTIN: ಪೂರ್ಣ ವಿವರ ಸಿಗಲಿಲ್ಲ. ರಾಜ್ಯವನ್ನು GSTIN ನಿಂದ ತುಂಬಲಾಗಿದೆ.' },
};

addTranslations({ en, hi, kn });
