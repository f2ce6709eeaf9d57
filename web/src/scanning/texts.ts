// Labels of the scan and paste buttons and the photo source picker, in the three languages.
import { addTranslations } from '../core/i18n';

const en = {
  scan: {
    scanText: 'Scan Text into Note',
    smartPaste: 'Smart Paste', scanBill: 'Scan Bill',
    cancel: 'Cancel',
    photoAlt: 'Photo of the bill',
    source: 'Select Photo Source', takePhoto: 'Take Photo', gallery: 'Gallery', permission: 'Permission Needed',
    permissionDenied: 'Camera permission denied. Please allow it to proceed.', okay: 'Okay', notImage: 'Please select a valid image file.', capture: 'Capture', noCamera: 'Could not open the camera. Choose a photo from the gallery instead.',
  },
};

const hi = {
  scan: {
    scanText: 'पाठ स्कैन कर नोट में डालें',
    smartPaste: 'स्मार्ट पेस्ट', scanBill: 'बिल स्कैन',
    cancel: 'रद्द करें',
    photoAlt: 'बिल की फ़ोटो',
    source: 'फ़ोटो का स्रोत चुनें', takePhoto: 'फ़ोटो लें', gallery: 'गैलरी', permission: 'अनुमति चाहिए',
    permissionDenied: 'कैमरा अनुमति नहीं मिली। आगे बढ़ने के लिए अनुमति दें।', okay: 'ठीक है', notImage: 'कृपया एक सही इमेज फ़ाइल चुनें।', capture: 'फ़ोटो खींचें', noCamera: 'कैमरा नहीं खुला। गैलरी से फ़ोटो चुनें।',
  },
};

const kn = {
  scan: {
    scanText: 'ಪಠ್ಯ ಸ್ಕ್ಯಾನ್ ಮಾಡಿ ಟಿಪ್ಪಣಿಗೆ ಸೇರಿಸಿ',
    smartPaste: 'ಸ್ಮಾರ್ಟ್ ಪೇಸ್ಟ್', scanBill: 'ಬಿಲ್ ಸ್ಕ್ಯಾನ್',
    cancel: 'ರದ್ದುಮಾಡಿ',
    photoAlt: 'ಬಿಲ್‌ನ ಫೋಟೋ',
    source: 'ಫೋಟೋ ಮೂಲ ಆರಿಸಿ', takePhoto: 'ಫೋಟೋ ತೆಗೆಯಿರಿ', gallery: 'ಗ್ಯಾಲರಿ', permission: 'ಅನುಮತಿ ಬೇಕು',
    permissionDenied: 'ಕ್ಯಾಮೆರಾ ಅನುಮತಿ ನಿರಾಕರಿಸಲಾಗಿದೆ. ಮುಂದುವರಿಯಲು ಅನುಮತಿ ನೀಡಿ.', okay: 'ಸರಿ', notImage: 'ದಯವಿಟ್ಟು ಸರಿಯಾದ ಚಿತ್ರ ಫೈಲ್ ಆರಿಸಿ.', capture: 'ಸೆರೆಹಿಡಿಯಿರಿ', noCamera: 'ಕ್ಯಾಮೆರಾ ತೆರೆಯಲಾಗಲಿಲ್ಲ. ಗ್ಯಾಲರಿಯಿಂದ ಫೋಟೋ ಆರಿಸಿ.',
  },
};

addTranslations({ en, hi, kn });
