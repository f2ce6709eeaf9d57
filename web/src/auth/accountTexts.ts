// Messages of the owner's password check, Google sign-in and staff-account changes, in the three
// languages.
import { addTranslations, t } from '../core/i18n';

const en = {
  authMsg: {
    welcomeBack: 'Welcome back!', sessionLost: 'Session lost. Please sign in again.',
    storeNotLinked: 'Store not linked yet. Please try submitting the form again.',
    redirectFailed: 'Could not complete sign-in from redirect. Try again or check Supabase redirect URLs.',
    ownerNotFound: 'Owner account not found', ownerOnly: 'Only the signed-in Owner can perform this action',
    reauthLocked: 'Owner re-authentication is locked. Try again in {{minutes}} minutes.',
    reauthLockedNow: 'Owner account locked for {{minutes}} minutes due to too many failed re-auth attempts.',
    reauthWrong: 'Incorrect password. {{left}} re-auth attempts remaining.',
    reauthOffline: 'Could not reach the server to check the password. Check your connection and try again.',
    ownersOnlyChangeStaff: 'Unauthorized: Only owners can change or remove staff accounts.',
  },
};

const hi: typeof en = {
  authMsg: {
    welcomeBack: 'फिर से स्वागत है!', sessionLost: 'सत्र खो गया। कृपया फिर से साइन इन करें।',
    storeNotLinked: 'दुकान अभी जुड़ी नहीं है। कृपया फ़ॉर्म फिर से भेजें।',
    redirectFailed: 'रीडायरेक्ट से साइन इन पूरा नहीं हो सका। फिर से कोशिश करें या Supabase के रीडायरेक्ट पते जाँचें।',
    ownerNotFound: 'मालिक का खाता नहीं मिला', ownerOnly: 'यह काम केवल साइन इन किए हुए मालिक कर सकते हैं',
    reauthLocked: 'मालिक की पुष्टि बंद है। {{minutes}} मिनट बाद फिर कोशिश करें।',
    reauthLockedNow: 'बहुत बार गलत पासवर्ड के कारण मालिक का खाता {{minutes}} मिनट के लिए बंद किया गया।',
    reauthWrong: 'गलत पासवर्ड। {{left}} कोशिशें बाकी हैं।',
    reauthOffline: 'पासवर्ड जाँचने के लिए सर्वर तक नहीं पहुँच सके। अपना कनेक्शन जाँचें और फिर कोशिश करें।',
    ownersOnlyChangeStaff: 'अनुमति नहीं: केवल मालिक स्टाफ खाते बदल या हटा सकते हैं।',
  },
};

const kn: typeof en = {
  authMsg: {
    welcomeBack: 'ಮತ್ತೆ ಸ್ವಾಗತ!', sessionLost: 'ಸೆಷನ್ ಕಳೆದುಹೋಯಿತು. ದಯವಿಟ್ಟು ಮತ್ತೆ ಸೈನ್ ಇನ್ ಮಾಡಿ.',
    storeNotLinked: 'ಅಂಗಡಿ ಇನ್ನೂ ಜೋಡಣೆಯಾಗಿಲ್ಲ. ದಯವಿಟ್ಟು ಫಾರ್ಮ್ ಅನ್ನು ಮತ್ತೆ ಸಲ್ಲಿಸಿ.',
    redirectFailed: 'ರೀಡೈರೆಕ್ಟ್‌ನಿಂದ ಸೈನ್ ಇನ್ ಪೂರ್ಣಗೊಳ್ಳಲಿಲ್ಲ. ಮತ್ತೆ ಪ್ರಯತ್ನಿಸಿ ಅಥವಾ Supabase ರೀಡೈರೆಕ್ಟ್ ವಿಳಾಸಗಳನ್ನು ಪರಿಶೀಲಿಸಿ.',
    ownerNotFound: 'ಮಾಲೀಕರ ಖಾತೆ ಸಿಗಲಿಲ್ಲ', ownerOnly: 'ಸೈನ್ ಇನ್ ಆಗಿರುವ ಮಾಲೀಕರು ಮಾತ್ರ ಇದನ್ನು ಮಾಡಬಹುದು',
    reauthLocked: 'ಮಾಲೀಕರ ದೃಢೀಕರಣ ಲಾಕ್ ಆಗಿದೆ. {{minutes}} ನಿಮಿಷಗಳ ನಂತರ ಮತ್ತೆ ಪ್ರಯತ್ನಿಸಿ.',
    reauthLockedNow: 'ಹಲವು ಬಾರಿ ತಪ್ಪು ಪಾಸ್‌ವರ್ಡ್‌ನಿಂದ ಮಾಲೀಕರ ಖಾತೆ {{minutes}} ನಿಮಿಷಗಳ ಕಾಲ ಲಾಕ್ ಆಗಿದೆ.',
    reauthWrong: 'ತಪ್ಪು ಪಾಸ್‌ವರ್ಡ್. ಇನ್ನೂ {{left}} ಪ್ರಯತ್ನಗಳು ಉಳಿದಿವೆ.',
    reauthOffline: 'ಪಾಸ್‌ವರ್ಡ್ ಪರಿಶೀಲಿಸಲು ಸರ್ವರ್ ತಲುಪಲಾಗಲಿಲ್ಲ. ಸಂಪರ್ಕ ಪರಿಶೀಲಿಸಿ ಮತ್ತೆ ಪ್ರಯತ್ನಿಸಿ.',
    ownersOnlyChangeStaff: 'ಅನುಮತಿ ಇಲ್ಲ: ಮಾಲೀಕರು ಮಾತ್ರ ಸಿಬ್ಬಂದಿ ಖಾತೆಗಳನ್ನು ಬದಲಿಸಬಹುದು ಅಥವಾ ತೆಗೆಯಬಹುದು.',
  },
};

addTranslations({ en, hi, kn });

/** An account message in the interface language. */
export const sayAccount = (key: keyof (typeof en)['authMsg'], values?: Record<string, unknown>): string => t(`authMsg.${key}`, values ?? {});
