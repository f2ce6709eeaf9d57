// The account line of Settings and the templates tab's note on an edit kept for recovery, in the three languages.
import { addTranslations } from '../core/i18n';

const en = {
  settingsAccount: {
    account: 'Account', storeId: 'Store ID',
    keptForRecovery: 'An edit made on this device while another device saved is kept for recovery.',
  },
};

const hi: typeof en = {
  settingsAccount: {
    account: 'खाता', storeId: 'स्टोर ID',
    keptForRecovery: 'जब दूसरे डिवाइस ने सहेजा, उसी समय इस डिवाइस पर किया गया बदलाव वापस लाने के लिए रखा गया है।',
  },
};

const kn: typeof en = {
  settingsAccount: {
    account: 'ಖಾತೆ', storeId: 'ಸ್ಟೋರ್ ID',
    keptForRecovery: 'ಬೇರೆ ಸಾಧನ ಉಳಿಸಿದಾಗ ಈ ಸಾಧನದಲ್ಲಿ ಮಾಡಿದ ಬದಲಾವಣೆಯನ್ನು ಮರುಪಡೆಯಲು ಇಡಲಾಗಿದೆ.',
  },
};

addTranslations({ en, hi, kn });
