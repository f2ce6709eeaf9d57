// Texts of Smart Scan, the scan chooser and the Vision Robot bill scanner, in the three languages.
import { addTranslations } from '../core/i18n';

const en = {
  vision: {
    scanError: {
      not_supported: 'Smart Scan is not available with this server setup.', offline: 'Smart Scan needs an internet connection.',
      bad_request: 'The photo could not be read. Please take it again.', unauthorized: 'Please sign in again.',
      network: 'Could not reach Smart Scan. Check your connection.', failed: 'Smart Scan could not read the photo. Please try again.',
    },
    imageError: {
      not_supported: 'AI images are not available with this server setup.', offline: 'AI images need an internet connection.',
      unauthorized: 'Please sign in again.', network: 'Could not reach the image service. Check your connection and try again.',
      failed: 'The picture could not be made. Please try again.',
    },
    chooser: {
      title: 'How do you want to scan?', smart: 'Smart Scan', online: '(online)', smartNote: 'More accurate. Reads English, Hindi and Kannada. Ignores pictures.',
      needsInternet: 'Needs internet', offline: 'Offline Scan', offlineNote: 'Can make mistakes, so please check the text.', language: 'Language on the paper:',
      otherLanguage: 'Reads the words only. To match them to your English stock, link each item once, or use Smart Scan.',
    },
    title: 'Vision Robot', clickToScan: 'Click to Scan Bill', orDrag: 'or drag image', another: 'Choose another photo', complete: '{{p}}% Complete',
    smartReading: 'Smart Scan is reading the bill…', optimizing: 'Optimizing image for scan…', gettingReady: 'Getting scanner ready…',
    readingText: 'Reading text…', scanning: 'Scanning… {{p}}%', working: 'Working…', parsing: 'Parsing data…',
    smartEmpty: 'Smart Scan found no readable text. Try again closer, in better light.',
    noInternetFallback: 'No internet for Smart Scan. Used Offline Scan instead, which can make mistakes. Please check the result.',
    unavailableFallback: 'Smart Scan is not available right now. Used Offline Scan instead, which can make mistakes. Please check the result.',
    noText: 'No readable text found. This may be a picture or logo, or the photo is blurry. Try again closer, in better light.',
    tooLarge: 'Image too large or complex to scan. Please try a smaller or clearer photo.', ocrFailed: 'OCR failed: {{message}}',
    smartBanner: 'SMART SCAN', smartCheck: 'Please check the items.', offlineBanner: 'OFFLINE SCAN', offlineCheck: 'Can make mistakes. Please check every item.',
    productName: 'Product Name', qty: 'Qty', price: 'Price', remove: 'Remove line {{n}}', inStock: 'In your stock', scannedAs: ' · scanned as',
    notInStock: 'Not found in your stock. Type the stock name to link it.', rescan: 'Rescan', import: 'Import {{count}} Items', close: 'Close',
    paste: { title: 'Smart Paste', label: 'Paste list (e.g. from WhatsApp).', example: 'Rice - 5 pcs - 1200\nSugar - 2 kg - 45', parse: 'Parse Text', empty: 'Please enter some text.', review: 'Review detected items. Click any field to edit.', back: 'Back' },
  },
};

const hi = {
  vision: {
    scanError: {
      not_supported: 'इस सर्वर सेटअप में स्मार्ट स्कैन उपलब्ध नहीं है।', offline: 'स्मार्ट स्कैन के लिए इंटरनेट चाहिए।',
      bad_request: 'फ़ोटो पढ़ी नहीं जा सकी। कृपया फिर से लें।', unauthorized: 'कृपया फिर से साइन इन करें।',
      network: 'स्मार्ट स्कैन तक नहीं पहुँच सके। अपना कनेक्शन जाँचें।', failed: 'स्मार्ट स्कैन फ़ोटो नहीं पढ़ सका। कृपया फिर कोशिश करें।',
    },
    imageError: {
      not_supported: 'इस सर्वर सेटअप में AI चित्र उपलब्ध नहीं हैं।', offline: 'AI चित्रों के लिए इंटरनेट चाहिए।',
      unauthorized: 'कृपया फिर से साइन इन करें।', network: 'चित्र सेवा तक नहीं पहुँच सके। कनेक्शन जाँचकर फिर कोशिश करें।',
      failed: 'चित्र नहीं बन सका। कृपया फिर कोशिश करें।',
    },
    chooser: {
      title: 'आप कैसे स्कैन करना चाहते हैं?', smart: 'स्मार्ट स्कैन', online: '(ऑनलाइन)', smartNote: 'ज़्यादा सटीक। अंग्रेज़ी, हिन्दी और कन्नड़ पढ़ता है। चित्रों को छोड़ देता है।',
      needsInternet: 'इंटरनेट चाहिए', offline: 'ऑफ़लाइन स्कैन', offlineNote: 'गलती कर सकता है, कृपया पाठ जाँचें।', language: 'कागज़ की भाषा:',
      otherLanguage: 'केवल शब्द पढ़ता है। उन्हें अपने अंग्रेज़ी स्टॉक से मिलाने के लिए हर सामान को एक बार जोड़ें, या स्मार्ट स्कैन इस्तेमाल करें।',
    },
    title: 'विज़न रोबोट', clickToScan: 'बिल स्कैन करने के लिए क्लिक करें', orDrag: 'या चित्र खींचकर लाएँ', another: 'दूसरी फ़ोटो चुनें', complete: '{{p}}% पूरा',
    smartReading: 'स्मार्ट स्कैन बिल पढ़ रहा है…', optimizing: 'स्कैन के लिए चित्र तैयार हो रहा है…', gettingReady: 'स्कैनर तैयार हो रहा है…',
    readingText: 'पाठ पढ़ा जा रहा है…', scanning: 'स्कैन हो रहा है… {{p}}%', working: 'काम चल रहा है…', parsing: 'डेटा समझा जा रहा है…',
    smartEmpty: 'स्मार्ट स्कैन को पढ़ने लायक पाठ नहीं मिला। पास से, बेहतर रोशनी में फिर कोशिश करें।',
    noInternetFallback: 'स्मार्ट स्कैन के लिए इंटरनेट नहीं है। ऑफ़लाइन स्कैन इस्तेमाल हुआ, जो गलती कर सकता है। कृपया नतीजा जाँचें।',
    unavailableFallback: 'स्मार्ट स्कैन अभी उपलब्ध नहीं है। ऑफ़लाइन स्कैन इस्तेमाल हुआ, जो गलती कर सकता है। कृपया नतीजा जाँचें।',
    noText: 'पढ़ने लायक पाठ नहीं मिला। यह चित्र या लोगो हो सकता है, या फ़ोटो धुंधली है। पास से, बेहतर रोशनी में फिर कोशिश करें।',
    tooLarge: 'चित्र स्कैन के लिए बहुत बड़ा या जटिल है। छोटी या साफ़ फ़ोटो आज़माएँ।', ocrFailed: 'OCR विफल: {{message}}',
    smartBanner: 'स्मार्ट स्कैन', smartCheck: 'कृपया सामान जाँचें।', offlineBanner: 'ऑफ़लाइन स्कैन', offlineCheck: 'गलती कर सकता है। कृपया हर सामान जाँचें।',
    productName: 'प्रोडक्ट का नाम', qty: 'मात्रा', price: 'कीमत', remove: 'पंक्ति {{n}} हटाएँ', inStock: 'आपके स्टॉक में', scannedAs: ' · स्कैन में पढ़ा',
    notInStock: 'आपके स्टॉक में नहीं मिला। जोड़ने के लिए स्टॉक का नाम लिखें।', rescan: 'फिर से स्कैन', import: '{{count}} सामान जोड़ें', close: 'बंद करें',
    paste: { title: 'स्मार्ट पेस्ट', label: 'सूची पेस्ट करें (जैसे WhatsApp से)।', example: 'चावल - 5 pcs - 1200\nचीनी - 2 kg - 45', parse: 'टेक्स्ट पढ़ें', empty: 'कृपया कुछ टेक्स्ट लिखें।', review: 'मिले सामान जाँचें। बदलने के लिए किसी भी खाने पर क्लिक करें।', back: 'वापस' },
  },
};

const kn = {
  vision: {
    scanError: {
      not_supported: 'ಈ ಸರ್ವರ್ ವ್ಯವಸ್ಥೆಯಲ್ಲಿ ಸ್ಮಾರ್ಟ್ ಸ್ಕ್ಯಾನ್ ಲಭ್ಯವಿಲ್ಲ.', offline: 'ಸ್ಮಾರ್ಟ್ ಸ್ಕ್ಯಾನ್‌ಗೆ ಇಂಟರ್ನೆಟ್ ಬೇಕು.',
      bad_request: 'ಫೋಟೋ ಓದಲಾಗಲಿಲ್ಲ. ದಯವಿಟ್ಟು ಮತ್ತೆ ತೆಗೆಯಿರಿ.', unauthorized: 'ದಯವಿಟ್ಟು ಮತ್ತೆ ಸೈನ್ ಇನ್ ಮಾಡಿ.',
      network: 'ಸ್ಮಾರ್ಟ್ ಸ್ಕ್ಯಾನ್ ತಲುಪಲಾಗಲಿಲ್ಲ. ಸಂಪರ್ಕ ಪರಿಶೀಲಿಸಿ.', failed: 'ಸ್ಮಾರ್ಟ್ ಸ್ಕ್ಯಾನ್ ಫೋಟೋ ಓದಲಿಲ್ಲ. ದಯವಿಟ್ಟು ಮತ್ತೆ ಪ್ರಯತ್ನಿಸಿ.',
    },
    imageError: {
      not_supported: 'ಈ ಸರ್ವರ್ ವ್ಯವಸ್ಥೆಯಲ್ಲಿ AI ಚಿತ್ರಗಳು ಲಭ್ಯವಿಲ್ಲ.', offline: 'AI ಚಿತ್ರಗಳಿಗೆ ಇಂಟರ್ನೆಟ್ ಬೇಕು.',
      unauthorized: 'ದಯವಿಟ್ಟು ಮತ್ತೆ ಸೈನ್ ಇನ್ ಮಾಡಿ.', network: 'ಚಿತ್ರ ಸೇವೆ ತಲುಪಲಾಗಲಿಲ್ಲ. ಸಂಪರ್ಕ ಪರಿಶೀಲಿಸಿ ಮತ್ತೆ ಪ್ರಯತ್ನಿಸಿ.',
      failed: 'ಚಿತ್ರ ಮಾಡಲಾಗಲಿಲ್ಲ. ದಯವಿಟ್ಟು ಮತ್ತೆ ಪ್ರಯತ್ನಿಸಿ.',
    },
    chooser: {
      title: 'ಹೇಗೆ ಸ್ಕ್ಯಾನ್ ಮಾಡಬೇಕು?', smart: 'ಸ್ಮಾರ್ಟ್ ಸ್ಕ್ಯಾನ್', online: '(ಆನ್‌ಲೈನ್)', smartNote: 'ಹೆಚ್ಚು ನಿಖರ. ಇಂಗ್ಲಿಷ್, ಹಿಂದಿ ಮತ್ತು ಕನ್ನಡ ಓದುತ್ತದೆ. ಚಿತ್ರಗಳನ್ನು ಬಿಡುತ್ತದೆ.',
      needsInternet: 'ಇಂಟರ್ನೆಟ್ ಬೇಕು', offline: 'ಆಫ್‌ಲೈನ್ ಸ್ಕ್ಯಾನ್', offlineNote: 'ತಪ್ಪು ಮಾಡಬಹುದು, ದಯವಿಟ್ಟು ಪಠ್ಯ ಪರಿಶೀಲಿಸಿ.', language: 'ಕಾಗದದ ಭಾಷೆ:',
      otherLanguage: 'ಪದಗಳನ್ನು ಮಾತ್ರ ಓದುತ್ತದೆ. ನಿಮ್ಮ ಇಂಗ್ಲಿಷ್ ಸ್ಟಾಕ್‌ಗೆ ಹೊಂದಿಸಲು ಪ್ರತಿ ವಸ್ತುವನ್ನು ಒಮ್ಮೆ ಲಿಂಕ್ ಮಾಡಿ, ಅಥವಾ ಸ್ಮಾರ್ಟ್ ಸ್ಕ್ಯಾನ್ ಬಳಸಿ.',
    },
    title: 'ವಿಷನ್ ರೋಬೋಟ್', clickToScan: 'ಬಿಲ್ ಸ್ಕ್ಯಾನ್ ಮಾಡಲು ಕ್ಲಿಕ್ ಮಾಡಿ', orDrag: 'ಅಥವಾ ಚಿತ್ರವನ್ನು ಎಳೆದು ತನ್ನಿ', another: 'ಬೇರೆ ಫೋಟೋ ಆರಿಸಿ', complete: '{{p}}% ಪೂರ್ಣ',
    smartReading: 'ಸ್ಮಾರ್ಟ್ ಸ್ಕ್ಯಾನ್ ಬಿಲ್ ಓದುತ್ತಿದೆ…', optimizing: 'ಸ್ಕ್ಯಾನ್‌ಗಾಗಿ ಚಿತ್ರ ಸಿದ್ಧವಾಗುತ್ತಿದೆ…', gettingReady: 'ಸ್ಕ್ಯಾನರ್ ಸಿದ್ಧವಾಗುತ್ತಿದೆ…',
    readingText: 'ಪಠ್ಯ ಓದಲಾಗುತ್ತಿದೆ…', scanning: 'ಸ್ಕ್ಯಾನ್ ಆಗುತ್ತಿದೆ… {{p}}%', working: 'ಕೆಲಸ ನಡೆಯುತ್ತಿದೆ…', parsing: 'ಡೇಟಾ ಅರ್ಥೈಸಲಾಗುತ್ತಿದೆ…',
    smartEmpty: 'ಸ್ಮಾರ್ಟ್ ಸ್ಕ್ಯಾನ್‌ಗೆ ಓದಬಹುದಾದ ಪಠ್ಯ ಸಿಗಲಿಲ್ಲ. ಹತ್ತಿರದಿಂದ, ಉತ್ತಮ ಬೆಳಕಿನಲ್ಲಿ ಮತ್ತೆ ಪ್ರಯತ್ನಿಸಿ.',
    noInternetFallback: 'ಸ್ಮಾರ್ಟ್ ಸ್ಕ್ಯಾನ್‌ಗೆ ಇಂಟರ್ನೆಟ್ ಇಲ್ಲ. ಆಫ್‌ಲೈನ್ ಸ್ಕ್ಯಾನ್ ಬಳಸಲಾಗಿದೆ, ಅದು ತಪ್ಪು ಮಾಡಬಹುದು. ದಯವಿಟ್ಟು ಫಲಿತಾಂಶ ಪರಿಶೀಲಿಸಿ.',
    unavailableFallback: 'ಸ್ಮಾರ್ಟ್ ಸ್ಕ್ಯಾನ್ ಈಗ ಲಭ್ಯವಿಲ್ಲ. ಆಫ್‌ಲೈನ್ ಸ್ಕ್ಯಾನ್ ಬಳಸಲಾಗಿದೆ, ಅದು ತಪ್ಪು ಮಾಡಬಹುದು. ದಯವಿಟ್ಟು ಫಲಿತಾಂಶ ಪರಿಶೀಲಿಸಿ.',
    noText: 'ಓದಬಹುದಾದ ಪಠ್ಯ ಸಿಗಲಿಲ್ಲ. ಇದು ಚಿತ್ರ ಅಥವಾ ಲೋಗೋ ಇರಬಹುದು, ಅಥವಾ ಫೋಟೋ ಮಸುಕಾಗಿದೆ. ಹತ್ತಿರದಿಂದ, ಉತ್ತಮ ಬೆಳಕಿನಲ್ಲಿ ಮತ್ತೆ ಪ್ರಯತ್ನಿಸಿ.',
    tooLarge: 'ಚಿತ್ರ ಸ್ಕ್ಯಾನ್‌ಗೆ ತುಂಬಾ ದೊಡ್ಡದು ಅಥವಾ ಜಟಿಲ. ಚಿಕ್ಕ ಅಥವಾ ಸ್ಪಷ್ಟ ಫೋಟೋ ಪ್ರಯತ್ನಿಸಿ.', ocrFailed: 'OCR ವಿಫಲವಾಗಿದೆ: {{message}}',
    smartBanner: 'ಸ್ಮಾರ್ಟ್ ಸ್ಕ್ಯಾನ್', smartCheck: 'ದಯವಿಟ್ಟು ವಸ್ತುಗಳನ್ನು ಪರಿಶೀಲಿಸಿ.', offlineBanner: 'ಆಫ್‌ಲೈನ್ ಸ್ಕ್ಯಾನ್', offlineCheck: 'ತಪ್ಪು ಮಾಡಬಹುದು. ದಯವಿಟ್ಟು ಪ್ರತಿ ವಸ್ತು ಪರಿಶೀಲಿಸಿ.',
    productName: 'ಪ್ರಾಡಕ್ಟ್ ಹೆಸರು', qty: 'ಪ್ರಮಾಣ', price: 'ಬೆಲೆ', remove: 'ಸಾಲು {{n}} ತೆಗೆದುಹಾಕಿ', inStock: 'ನಿಮ್ಮ ಸ್ಟಾಕ್‌ನಲ್ಲಿದೆ', scannedAs: ' · ಸ್ಕ್ಯಾನ್‌ನಲ್ಲಿ ಓದಿದ್ದು',
    notInStock: 'ನಿಮ್ಮ ಸ್ಟಾಕ್‌ನಲ್ಲಿ ಸಿಗಲಿಲ್ಲ. ಲಿಂಕ್ ಮಾಡಲು ಸ್ಟಾಕ್ ಹೆಸರು ಬರೆಯಿರಿ.', rescan: 'ಮತ್ತೆ ಸ್ಕ್ಯಾನ್', import: '{{count}} ವಸ್ತುಗಳನ್ನು ಸೇರಿಸಿ', close: 'ಮುಚ್ಚಿ',
    paste: { title: 'ಸ್ಮಾರ್ಟ್ ಪೇಸ್ಟ್', label: 'ಪಟ್ಟಿಯನ್ನು ಅಂಟಿಸಿ (ಉದಾ. WhatsApp ನಿಂದ).', example: 'ಅಕ್ಕಿ - 5 pcs - 1200\nಸಕ್ಕರೆ - 2 kg - 45', parse: 'ಪಠ್ಯ ಓದಿ', empty: 'ದಯವಿಟ್ಟು ಸ್ವಲ್ಪ ಪಠ್ಯ ನಮೂದಿಸಿ.', review: 'ಸಿಕ್ಕ ವಸ್ತುಗಳನ್ನು ಪರಿಶೀಲಿಸಿ. ಬದಲಿಸಲು ಯಾವುದೇ ಕ್ಷೇತ್ರದ ಮೇಲೆ ಕ್ಲಿಕ್ ಮಾಡಿ.', back: 'ಹಿಂದೆ' },
  },
};

addTranslations({ en, hi, kn });
