// Messages of deleting the owner's account, in the three languages.
import { addTranslations } from '../core/i18n';

const en = {
  deleteAccount: {
    phraseLabel: 'Confirmation phrase', typePhrase: 'Please type {{phrase}} to confirm', deleted: 'Account deleted permanently. Redirecting...',
    failed: 'Failed to delete account: the server refused or could not be reached. Try again.',
  },
};
const hi: typeof en = {
  deleteAccount: {
    phraseLabel: 'पुष्टि का वाक्य', typePhrase: 'पुष्टि के लिए कृपया {{phrase}} लिखें', deleted: 'खाता हमेशा के लिए हटा दिया गया। आगे ले जा रहे हैं...',
    failed: 'खाता हटाया नहीं जा सका: सर्वर ने मना किया या उस तक पहुँच नहीं हुई। फिर कोशिश करें।',
  },
};
const kn: typeof en = {
  deleteAccount: {
    phraseLabel: 'ಖಚಿತಪಡಿಸುವ ವಾಕ್ಯ', typePhrase: 'ಖಚಿತಪಡಿಸಲು ದಯವಿಟ್ಟು {{phrase}} ಎಂದು ಬರೆಯಿರಿ', deleted: 'ಖಾತೆಯನ್ನು ಶಾಶ್ವತವಾಗಿ ಅಳಿಸಲಾಗಿದೆ. ಮುಂದಕ್ಕೆ ಕರೆದೊಯ್ಯಲಾಗುತ್ತಿದೆ...',
    failed: 'ಖಾತೆ ಅಳಿಸಲಾಗಲಿಲ್ಲ: ಸರ್ವರ್ ನಿರಾಕರಿಸಿತು ಅಥವಾ ತಲುಪಲಾಗಲಿಲ್ಲ. ಮತ್ತೆ ಪ್ರಯತ್ನಿಸಿ.',
  },
};

addTranslations({ en, hi, kn });
