// Labels of the paste and photo import dialogs and the photo source picker, in the three languages.
import { addTranslations } from '../core/i18n';

const en = {
  scan: {
    scanText: 'Scan Text into Note', choosePhoto: 'Choose Photo', readingText: 'Reading the text… {{percent}}%', textRead: 'Text read', useText: 'Use Text', noText: 'No text found in this photo. Try a sharper photo.',
    smartPaste: 'Smart Paste', scanBill: 'Scan Bill', pasteHint: 'Paste a list of items, one a line: name, quantity, rate (e.g. "Sugar 2 45")',
    pasteLabel: 'Pasted list', read: 'Read list', found: '{{count}} lines found — check them before adding', item: 'Item', qty: 'Qty', rate: 'Rate',
    remove: 'Remove', add: 'Add {{count}} items', cancel: 'Cancel', back: 'Back', nothing: 'No items found in this text. Write one item a line, e.g. "Sugar 2 45".',
    loading: 'Loading the text reader…', reading: 'Reading the bill… {{percent}}%', supplier: 'Supplier', ocrFailed: 'OCR failed: {{reason}}',
    photoAlt: 'Photo of the bill', readText: 'Text read from the photo',
    source: 'Select Photo Source', takePhoto: 'Take Photo', gallery: 'Gallery', permission: 'Permission Needed',
    permissionDenied: 'Camera permission denied. Please allow it to proceed.', okay: 'Okay', notImage: 'Please select a valid image file.', capture: 'Capture', noCamera: 'Could not open the camera. Choose a photo from the gallery instead.',
  },
};

const hi = {
  scan: {
    scanText: 'पाठ स्कैन कर नोट में डालें', choosePhoto: 'फ़ोटो चुनें', readingText: 'पाठ पढ़ा जा रहा है… {{percent}}%', textRead: 'पढ़ा गया पाठ', useText: 'पाठ लगाएँ', noText: 'इस फ़ोटो में कोई पाठ नहीं मिला। साफ़ फ़ोटो आज़माएँ।',
    smartPaste: 'स्मार्ट पेस्ट', scanBill: 'बिल स्कैन', pasteHint: 'सामान की सूची पेस्ट करें, हर पंक्ति में एक: नाम, मात्रा, दर (जैसे "चीनी 2 45")',
    pasteLabel: 'पेस्ट की गई सूची', read: 'सूची पढ़ें', found: '{{count}} पंक्तियाँ मिलीं — जोड़ने से पहले जाँचें', item: 'सामान', qty: 'मात्रा', rate: 'दर',
    remove: 'हटाएँ', add: '{{count}} सामान जोड़ें', cancel: 'रद्द करें', back: 'वापस', nothing: 'इस पाठ में कोई सामान नहीं मिला। हर पंक्ति में एक सामान लिखें, जैसे "चीनी 2 45"।',
    loading: 'पाठ पढ़ने वाला लोड हो रहा है…', reading: 'बिल पढ़ा जा रहा है… {{percent}}%', supplier: 'सप्लायर', ocrFailed: 'OCR विफल: {{reason}}',
    photoAlt: 'बिल की फ़ोटो', readText: 'फ़ोटो से पढ़ा गया पाठ',
    source: 'फ़ोटो का स्रोत चुनें', takePhoto: 'फ़ोटो लें', gallery: 'गैलरी', permission: 'अनुमति चाहिए',
    permissionDenied: 'कैमरा अनुमति नहीं मिली। आगे बढ़ने के लिए अनुमति दें।', okay: 'ठीक है', notImage: 'कृपया एक सही इमेज फ़ाइल चुनें।', capture: 'फ़ोटो खींचें', noCamera: 'कैमरा नहीं खुला। गैलरी से फ़ोटो चुनें।',
  },
};

const kn = {
  scan: {
    scanText: 'ಪಠ್ಯ ಸ್ಕ್ಯಾನ್ ಮಾಡಿ ಟಿಪ್ಪಣಿಗೆ ಸೇರಿಸಿ', choosePhoto: 'ಫೋಟೋ ಆರಿಸಿ', readingText: 'ಪಠ್ಯ ಓದಲಾಗುತ್ತಿದೆ… {{percent}}%', textRead: 'ಓದಿದ ಪಠ್ಯ', useText: 'ಪಠ್ಯ ಬಳಸಿ', noText: 'ಈ ಫೋಟೋದಲ್ಲಿ ಯಾವುದೇ ಪಠ್ಯ ಸಿಗಲಿಲ್ಲ. ಸ್ಪಷ್ಟ ಫೋಟೋ ಪ್ರಯತ್ನಿಸಿ.',
    smartPaste: 'ಸ್ಮಾರ್ಟ್ ಪೇಸ್ಟ್', scanBill: 'ಬಿಲ್ ಸ್ಕ್ಯಾನ್', pasteHint: 'ವಸ್ತುಗಳ ಪಟ್ಟಿಯನ್ನು ಅಂಟಿಸಿ, ಸಾಲಿಗೆ ಒಂದು: ಹೆಸರು, ಪ್ರಮಾಣ, ದರ (ಉದಾ. "ಸಕ್ಕರೆ 2 45")',
    pasteLabel: 'ಅಂಟಿಸಿದ ಪಟ್ಟಿ', read: 'ಪಟ್ಟಿ ಓದಿ', found: '{{count}} ಸಾಲುಗಳು ಸಿಕ್ಕಿವೆ — ಸೇರಿಸುವ ಮೊದಲು ಪರಿಶೀಲಿಸಿ', item: 'ವಸ್ತು', qty: 'ಪ್ರಮಾಣ', rate: 'ದರ',
    remove: 'ತೆಗೆದುಹಾಕಿ', add: '{{count}} ವಸ್ತುಗಳನ್ನು ಸೇರಿಸಿ', cancel: 'ರದ್ದುಮಾಡಿ', back: 'ಹಿಂದೆ', nothing: 'ಈ ಪಠ್ಯದಲ್ಲಿ ಯಾವುದೇ ವಸ್ತು ಸಿಗಲಿಲ್ಲ. ಸಾಲಿಗೆ ಒಂದು ವಸ್ತು ಬರೆಯಿರಿ, ಉದಾ. "ಸಕ್ಕರೆ 2 45".',
    loading: 'ಪಠ್ಯ ಓದುಗ ಲೋಡ್ ಆಗುತ್ತಿದೆ…', reading: 'ಬಿಲ್ ಓದಲಾಗುತ್ತಿದೆ… {{percent}}%', supplier: 'ಪೂರೈಕೆದಾರ', ocrFailed: 'OCR ವಿಫಲವಾಗಿದೆ: {{reason}}',
    photoAlt: 'ಬಿಲ್‌ನ ಫೋಟೋ', readText: 'ಫೋಟೋದಿಂದ ಓದಿದ ಪಠ್ಯ',
    source: 'ಫೋಟೋ ಮೂಲ ಆರಿಸಿ', takePhoto: 'ಫೋಟೋ ತೆಗೆಯಿರಿ', gallery: 'ಗ್ಯಾಲರಿ', permission: 'ಅನುಮತಿ ಬೇಕು',
    permissionDenied: 'ಕ್ಯಾಮೆರಾ ಅನುಮತಿ ನಿರಾಕರಿಸಲಾಗಿದೆ. ಮುಂದುವರಿಯಲು ಅನುಮತಿ ನೀಡಿ.', okay: 'ಸರಿ', notImage: 'ದಯವಿಟ್ಟು ಸರಿಯಾದ ಚಿತ್ರ ಫೈಲ್ ಆರಿಸಿ.', capture: 'ಸೆರೆಹಿಡಿಯಿರಿ', noCamera: 'ಕ್ಯಾಮೆರಾ ತೆರೆಯಲಾಗಲಿಲ್ಲ. ಗ್ಯಾಲರಿಯಿಂದ ಫೋಟೋ ಆರಿಸಿ.',
  },
};

addTranslations({ en, hi, kn });
