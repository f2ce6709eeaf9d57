// Texts of the outside-link opener's notices and banner, in the three languages.
import { addTranslations } from '../i18n';

const en = {
  opener: {
    desktopOpened: 'WhatsApp Desktop Opened', desktopDirect: 'Opened directly in WhatsApp Desktop. No browser tab was created.',
    desktopApp: 'Opened in WhatsApp Desktop app.', browserOpened: 'WhatsApp Opened in Browser',
    browserHint: 'If a helper browser tab remains open after WhatsApp launches, you can safely close it.',
    opened: 'WhatsApp Opened', webTab: 'Opened in WhatsApp Web tab.', helperCloses: 'Opening WhatsApp. The helper browser tab will close automatically.',
    helperStays: 'If a helper browser tab stays open, you can safely close it.', dismiss: 'Dismiss',
    linkReady: 'WhatsApp link ready!', openWhatsApp: 'Open WhatsApp', shareOnWhatsApp: 'Share on WhatsApp',
    readyHint: 'Tap a button below to open the chat.', webButton: 'WhatsApp Web', chatButton: 'Open chat link',
    appButton: 'Open in WhatsApp app', close: 'Close', linkCopied: 'Link copied to clipboard',
    failed: 'Automatic open failed. Use one of the buttons below (works when copy/paste is blocked).', couldNotOpen: 'Could not open link',
  },
};
const hi: typeof en = {
  opener: {
    desktopOpened: 'WhatsApp डेस्कटॉप खुला', desktopDirect: 'सीधे WhatsApp डेस्कटॉप में खुला। कोई ब्राउज़र टैब नहीं बना।',
    desktopApp: 'WhatsApp डेस्कटॉप ऐप में खुला।', browserOpened: 'WhatsApp ब्राउज़र में खुला',
    browserHint: 'WhatsApp खुलने के बाद कोई सहायक ब्राउज़र टैब खुला रहे तो उसे बंद कर सकते हैं।',
    opened: 'WhatsApp खुला', webTab: 'WhatsApp Web टैब में खुला।', helperCloses: 'WhatsApp खुल रहा है। सहायक टैब अपने आप बंद होगा।',
    helperStays: 'कोई सहायक टैब खुला रहे तो उसे बंद कर सकते हैं।', dismiss: 'हटाएँ',
    linkReady: 'WhatsApp लिंक तैयार!', openWhatsApp: 'WhatsApp खोलें', shareOnWhatsApp: 'WhatsApp पर भेजें',
    readyHint: 'चैट खोलने के लिए नीचे का बटन दबाएँ।', webButton: 'WhatsApp Web', chatButton: 'चैट लिंक खोलें',
    appButton: 'WhatsApp ऐप में खोलें', close: 'बंद करें', linkCopied: 'लिंक क्लिपबोर्ड पर कॉपी हुआ',
    failed: 'अपने आप नहीं खुला। नीचे के किसी बटन का उपयोग करें (कॉपी/पेस्ट बंद हो तब भी चलता है)।', couldNotOpen: 'लिंक नहीं खुला',
  },
};
const kn: typeof en = {
  opener: {
    desktopOpened: 'WhatsApp ಡೆಸ್ಕ್‌ಟಾಪ್ ತೆರೆಯಿತು', desktopDirect: 'ನೇರವಾಗಿ WhatsApp ಡೆಸ್ಕ್‌ಟಾಪ್‌ನಲ್ಲಿ ತೆರೆಯಿತು. ಬ್ರೌಸರ್ ಟ್ಯಾಬ್ ಆಗಲಿಲ್ಲ.',
    desktopApp: 'WhatsApp ಡೆಸ್ಕ್‌ಟಾಪ್ ಆ್ಯಪ್‌ನಲ್ಲಿ ತೆರೆಯಿತು.', browserOpened: 'WhatsApp ಬ್ರೌಸರ್‌ನಲ್ಲಿ ತೆರೆಯಿತು',
    browserHint: 'WhatsApp ತೆರೆದ ನಂತರ ಸಹಾಯಕ ಟ್ಯಾಬ್ ಉಳಿದರೆ ಅದನ್ನು ಮುಚ್ಚಬಹುದು.',
    opened: 'WhatsApp ತೆರೆಯಿತು', webTab: 'WhatsApp Web ಟ್ಯಾಬ್‌ನಲ್ಲಿ ತೆರೆಯಿತು.', helperCloses: 'WhatsApp ತೆರೆಯುತ್ತಿದೆ. ಸಹಾಯಕ ಟ್ಯಾಬ್ ತಾನಾಗಿ ಮುಚ್ಚುತ್ತದೆ.',
    helperStays: 'ಸಹಾಯಕ ಟ್ಯಾಬ್ ಉಳಿದರೆ ಅದನ್ನು ಮುಚ್ಚಬಹುದು.', dismiss: 'ತೆಗೆದುಹಾಕಿ',
    linkReady: 'WhatsApp ಲಿಂಕ್ ಸಿದ್ಧ!', openWhatsApp: 'WhatsApp ತೆರೆಯಿರಿ', shareOnWhatsApp: 'WhatsApp ನಲ್ಲಿ ಕಳುಹಿಸಿ',
    readyHint: 'ಚಾಟ್ ತೆರೆಯಲು ಕೆಳಗಿನ ಬಟನ್ ಒತ್ತಿ.', webButton: 'WhatsApp Web', chatButton: 'ಚಾಟ್ ಲಿಂಕ್ ತೆರೆಯಿರಿ',
    appButton: 'WhatsApp ಆ್ಯಪ್‌ನಲ್ಲಿ ತೆರೆಯಿರಿ', close: 'ಮುಚ್ಚಿ', linkCopied: 'ಲಿಂಕ್ ಕ್ಲಿಪ್‌ಬೋರ್ಡ್‌ಗೆ ನಕಲಾಯಿತು',
    failed: 'ತಾನಾಗಿ ತೆರೆಯಲಿಲ್ಲ. ಕೆಳಗಿನ ಬಟನ್ ಬಳಸಿ (ನಕಲು/ಅಂಟಿಸು ತಡೆಯಾದರೂ ಕೆಲಸ ಮಾಡುತ್ತದೆ).', couldNotOpen: 'ಲಿಂಕ್ ತೆರೆಯಲಿಲ್ಲ',
  },
};

addTranslations({ en, hi, kn });
