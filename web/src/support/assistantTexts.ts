// Texts of the floating assistant button and its panel, in the three languages.
import { addTranslations } from '../core/i18n';

const en = {
  assistantLauncher: {
    fab: 'AI', title: 'Ask Kestrova AI', open: 'Open Kestrova AI assistant', dialog: 'Kestrova AI Assistant', heading: 'Kestrova Assistant',
    line: 'Instant help for billing & stock', close: 'Close', backdrop: 'Close AI assistant',
  },
};
const hi = {
  assistantLauncher: {
    fab: 'AI', title: 'Kestrova AI से पूछें', open: 'Kestrova AI सहायक खोलें', dialog: 'Kestrova AI सहायक', heading: 'Kestrova सहायक',
    line: 'बिलिंग और स्टॉक के लिए तुरंत मदद', close: 'बंद करें', backdrop: 'AI सहायक बंद करें',
  },
};
const kn = {
  assistantLauncher: {
    fab: 'AI', title: 'Kestrova AI ಅನ್ನು ಕೇಳಿ', open: 'Kestrova AI ಸಹಾಯಕ ತೆರೆಯಿರಿ', dialog: 'Kestrova AI ಸಹಾಯಕ', heading: 'Kestrova ಸಹಾಯಕ',
    line: 'ಬಿಲ್ಲಿಂಗ್ ಮತ್ತು ಸ್ಟಾಕ್‌ಗೆ ತಕ್ಷಣದ ಸಹಾಯ', close: 'ಮುಚ್ಚಿ', backdrop: 'AI ಸಹಾಯಕ ಮುಚ್ಚಿ',
  },
};

addTranslations({ en, hi, kn });
