// Texts of the live camera text scanner, in the three languages.
import { addTranslations } from '../core/i18n';

const en = {
  textScanner: {
    title: 'Text Scanner', gettingReady: 'Getting scanner ready…', smart: 'Smart Scan', offlineReady: '● Offline Scan ready', align: 'Align text inside the frame',
    capture: 'Capture Photo', notReady: 'Scanner getting ready…', permissionDenied: 'Camera permission denied. Please allow camera access in your device settings.',
    cameraFailed: 'Could not access camera. {{message}}', workerFailed: 'Offline Scan could not start. Please close the scanner and open it again.',
    stillReady: 'Offline Scan is still getting ready. Please wait a moment and try again.', reading: 'Reading text… {{percent}}%',
    tooLarge: 'Image too large or complex to scan. Try moving closer, hold steady, and capture again.', couldNotRead: 'Could not read text: {{message}}',
    noRecover: 'Camera or scanner could not recover. Close the scanner and open it again.', review: 'Review Scanned Text',
    offlineCheck: 'Offline Scan can make mistakes. Please check the text.', placeholder: 'No text was detected, or type here...', textLabel: 'Scanned text',
    selected: 'Selected for extraction:', use: 'Use This Text', retake: 'Retake', retry: 'Retry', goBack: 'Go Back', close: 'Close scanner',
  },
};

const hi = {
  textScanner: {
    title: 'टेक्स्ट स्कैनर', gettingReady: 'स्कैनर तैयार हो रहा है…', smart: 'स्मार्ट स्कैन', offlineReady: '● ऑफ़लाइन स्कैन तैयार', align: 'पाठ को फ़्रेम के अंदर रखें',
    capture: 'फ़ोटो लें', notReady: 'स्कैनर तैयार हो रहा है…', permissionDenied: 'कैमरा अनुमति नहीं मिली। कृपया डिवाइस सेटिंग में कैमरा की अनुमति दें।',
    cameraFailed: 'कैमरा नहीं खुल सका। {{message}}', workerFailed: 'ऑफ़लाइन स्कैन शुरू नहीं हो सका। स्कैनर बंद करके फिर से खोलें।',
    stillReady: 'ऑफ़लाइन स्कैन अभी तैयार हो रहा है। थोड़ा रुककर फिर कोशिश करें।', reading: 'पाठ पढ़ा जा रहा है… {{percent}}%',
    tooLarge: 'इमेज स्कैन के लिए बहुत बड़ी या जटिल है। पास आएँ, स्थिर रखें और फिर से फ़ोटो लें।', couldNotRead: 'पाठ नहीं पढ़ा जा सका: {{message}}',
    noRecover: 'कैमरा या स्कैनर ठीक नहीं हो सका। स्कैनर बंद करके फिर से खोलें।', review: 'स्कैन किया गया पाठ जाँचें',
    offlineCheck: 'ऑफ़लाइन स्कैन में गलती हो सकती है। कृपया पाठ जाँचें।', placeholder: 'कोई पाठ नहीं मिला, या यहाँ लिखें...', textLabel: 'स्कैन किया गया पाठ',
    selected: 'निकालने के लिए चुना गया:', use: 'यह पाठ लगाएँ', retake: 'फिर से लें', retry: 'फिर कोशिश करें', goBack: 'वापस जाएँ', close: 'स्कैनर बंद करें',
  },
};

const kn = {
  textScanner: {
    title: 'ಪಠ್ಯ ಸ್ಕ್ಯಾನರ್', gettingReady: 'ಸ್ಕ್ಯಾನರ್ ಸಿದ್ಧವಾಗುತ್ತಿದೆ…', smart: 'ಸ್ಮಾರ್ಟ್ ಸ್ಕ್ಯಾನ್', offlineReady: '● ಆಫ್‌ಲೈನ್ ಸ್ಕ್ಯಾನ್ ಸಿದ್ಧ', align: 'ಪಠ್ಯವನ್ನು ಚೌಕಟ್ಟಿನೊಳಗೆ ಇರಿಸಿ',
    capture: 'ಫೋಟೋ ತೆಗೆಯಿರಿ', notReady: 'ಸ್ಕ್ಯಾನರ್ ಸಿದ್ಧವಾಗುತ್ತಿದೆ…', permissionDenied: 'ಕ್ಯಾಮೆರಾ ಅನುಮತಿ ನಿರಾಕರಿಸಲಾಗಿದೆ. ಸಾಧನದ ಸೆಟ್ಟಿಂಗ್‌ಗಳಲ್ಲಿ ಕ್ಯಾಮೆರಾ ಅನುಮತಿ ನೀಡಿ.',
    cameraFailed: 'ಕ್ಯಾಮೆರಾ ತೆರೆಯಲಾಗಲಿಲ್ಲ. {{message}}', workerFailed: 'ಆಫ್‌ಲೈನ್ ಸ್ಕ್ಯಾನ್ ಪ್ರಾರಂಭವಾಗಲಿಲ್ಲ. ಸ್ಕ್ಯಾನರ್ ಮುಚ್ಚಿ ಮತ್ತೆ ತೆರೆಯಿರಿ.',
    stillReady: 'ಆಫ್‌ಲೈನ್ ಸ್ಕ್ಯಾನ್ ಇನ್ನೂ ಸಿದ್ಧವಾಗುತ್ತಿದೆ. ಸ್ವಲ್ಪ ಕಾಯ್ದು ಮತ್ತೆ ಪ್ರಯತ್ನಿಸಿ.', reading: 'ಪಠ್ಯ ಓದಲಾಗುತ್ತಿದೆ… {{percent}}%',
    tooLarge: 'ಚಿತ್ರ ಸ್ಕ್ಯಾನ್‌ಗೆ ತುಂಬಾ ದೊಡ್ಡದು ಅಥವಾ ಜಟಿಲವಾಗಿದೆ. ಹತ್ತಿರ ಬನ್ನಿ, ಸ್ಥಿರವಾಗಿ ಹಿಡಿದು ಮತ್ತೆ ತೆಗೆಯಿರಿ.', couldNotRead: 'ಪಠ್ಯ ಓದಲಾಗಲಿಲ್ಲ: {{message}}',
    noRecover: 'ಕ್ಯಾಮೆರಾ ಅಥವಾ ಸ್ಕ್ಯಾನರ್ ಸರಿಯಾಗಲಿಲ್ಲ. ಸ್ಕ್ಯಾನರ್ ಮುಚ್ಚಿ ಮತ್ತೆ ತೆರೆಯಿರಿ.', review: 'ಸ್ಕ್ಯಾನ್ ಮಾಡಿದ ಪಠ್ಯ ಪರಿಶೀಲಿಸಿ',
    offlineCheck: 'ಆಫ್‌ಲೈನ್ ಸ್ಕ್ಯಾನ್ ತಪ್ಪು ಮಾಡಬಹುದು. ದಯವಿಟ್ಟು ಪಠ್ಯ ಪರಿಶೀಲಿಸಿ.', placeholder: 'ಯಾವುದೇ ಪಠ್ಯ ಸಿಗಲಿಲ್ಲ, ಅಥವಾ ಇಲ್ಲಿ ಟೈಪ್ ಮಾಡಿ...', textLabel: 'ಸ್ಕ್ಯಾನ್ ಮಾಡಿದ ಪಠ್ಯ',
    selected: 'ಹೊರತೆಗೆಯಲು ಆಯ್ಕೆ ಮಾಡಿದ್ದು:', use: 'ಈ ಪಠ್ಯ ಬಳಸಿ', retake: 'ಮತ್ತೆ ತೆಗೆಯಿರಿ', retry: 'ಮತ್ತೆ ಪ್ರಯತ್ನಿಸಿ', goBack: 'ಹಿಂದೆ ಹೋಗಿ', close: 'ಸ್ಕ್ಯಾನರ್ ಮುಚ್ಚಿ',
  },
};

addTranslations({ en, hi, kn });
