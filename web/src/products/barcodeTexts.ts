// Texts of the barcode popover, the camera barcode scanner and the change-barcode question, in the three languages.
import { addTranslations, t } from '../core/i18n';
import type { BarcodeProblem } from './barcodes';

const en = {
  barcodeEdit: {
    title: 'Product Barcode', hint: 'Edit and save the barcode', field: 'Barcode', placeholder: 'Type or scan barcode (e.g. ip 12)',
    generateTitle: 'Make a unique 13-digit barcode for this product', generate: 'Generate', oldCodes: 'Old barcodes (still scan)',
    removeCode: 'Remove {{code}}', close: 'Close', saving: 'Saving…', save: 'Save barcode',
    savedAs: 'Will be saved as: {{code}}', spaces: 'Spaces count: {{code}}', usedOn: 'Already used on: {{name}}',
    similar: '"{{code}}" on {{name}} looks similar but is a different code.', long: 'Long codes print with thin bars on small labels and scan slower.',
    noneKind: "No barcode saved. Labels would print the product's {{kind}} instead. Type one above.",
    none: 'No barcode saved - nothing can be scanned for this product yet.',
    check: {
      usedOn: 'Barcode already used on: {{name}}',
      similar: 'Note: "{{code}}" on {{name}} is a different code.',
      tooLong: 'Barcode is too long ({{length}}). Use at most {{max}} characters.',
      quote: 'Barcode cannot contain a double quote (").',
      notAscii: 'Barcode can only use English letters, numbers and symbols. Remove: {{chars}}',
    },
    scanner: {
      title: 'Barcode Auto-Scanner', close: 'Close', place: 'Place barcode inside the frame', starting: 'Initializing camera...',
      asking: 'Requesting camera permission...', denied: 'Camera permission denied. Please allow camera access in your device settings.',
      startingScanner: 'Starting scanner...', align: 'Align barcode within the frame', noStream: 'Could not access camera stream. Another app might be using it.',
      scanned: 'Scanned: {{code}}', reading: 'Reading: {{code}} - hold steady...',
    },
    change: {
      title: 'Change barcode?', old: 'Old: {{code}}', new: 'New: {{code}}', none: '(none)',
      warn: 'Stickers already printed with the old barcode will stop scanning if you replace it.',
      keep: 'Keep old barcode working (recommended)', replace: 'Replace it - old stickers will stop scanning', cancel: 'Cancel',
    },
  },
};

const hi: typeof en = {
  barcodeEdit: {
    title: 'उत्पाद बारकोड', hint: 'बारकोड बदलें और सहेजें', field: 'बारकोड', placeholder: 'बारकोड लिखें या स्कैन करें (जैसे ip 12)',
    generateTitle: 'इस उत्पाद के लिए 13 अंकों का अनोखा बारकोड बनाएँ', generate: 'बनाएँ', oldCodes: 'पुराने बारकोड (अब भी स्कैन होते हैं)',
    removeCode: '{{code}} हटाएँ', close: 'बंद करें', saving: 'सहेजा जा रहा है…', save: 'बारकोड सहेजें',
    savedAs: 'ऐसे सहेजा जाएगा: {{code}}', spaces: 'खाली जगह भी गिनी जाती है: {{code}}', usedOn: 'पहले से इस पर है: {{name}}',
    similar: '{{name}} पर "{{code}}" मिलता-जुलता है पर अलग कोड है।', long: 'लंबे कोड छोटे लेबल पर पतली पट्टियों से छपते हैं और धीरे स्कैन होते हैं।',
    noneKind: 'कोई बारकोड नहीं सहेजा गया। लेबल पर उत्पाद का {{kind}} छपेगा। ऊपर एक बारकोड लिखें।',
    none: 'कोई बारकोड नहीं सहेजा गया - इस उत्पाद को अभी स्कैन नहीं किया जा सकता।',
    check: {
      usedOn: 'बारकोड पहले से इस पर है: {{name}}',
      similar: 'ध्यान दें: {{name}} पर "{{code}}" एक अलग कोड है।',
      tooLong: 'बारकोड बहुत लंबा है ({{length}})। अधिकतम {{max}} अक्षर रखें।',
      quote: 'बारकोड में डबल कोट (") नहीं हो सकता।',
      notAscii: 'बारकोड में केवल अंग्रेज़ी अक्षर, अंक और चिह्न हो सकते हैं। हटाएँ: {{chars}}',
    },
    scanner: {
      title: 'बारकोड ऑटो-स्कैनर', close: 'बंद करें', place: 'बारकोड को फ़्रेम के अंदर रखें', starting: 'कैमरा शुरू हो रहा है...',
      asking: 'कैमरे की अनुमति माँगी जा रही है...', denied: 'कैमरे की अनुमति नहीं मिली। कृपया डिवाइस सेटिंग में कैमरा चालू करें।',
      startingScanner: 'स्कैनर शुरू हो रहा है...', align: 'बारकोड को फ़्रेम में सीधा रखें', noStream: 'कैमरा नहीं खुल सका। शायद कोई दूसरा ऐप उसे चला रहा है।',
      scanned: 'स्कैन हुआ: {{code}}', reading: 'पढ़ रहे हैं: {{code}} - स्थिर रखें...',
    },
    change: {
      title: 'बारकोड बदलें?', old: 'पुराना: {{code}}', new: 'नया: {{code}}', none: '(कोई नहीं)',
      warn: 'बदलने पर पुराने बारकोड वाले छपे स्टिकर स्कैन होना बंद हो जाएँगे।',
      keep: 'पुराना बारकोड भी चलता रहे (सुझाया गया)', replace: 'बदल दें - पुराने स्टिकर स्कैन नहीं होंगे', cancel: 'रद्द करें',
    },
  },
};

const kn: typeof en = {
  barcodeEdit: {
    title: 'ಉತ್ಪನ್ನದ ಬಾರ್‌ಕೋಡ್', hint: 'ಬಾರ್‌ಕೋಡ್ ಬದಲಿಸಿ ಉಳಿಸಿ', field: 'ಬಾರ್‌ಕೋಡ್', placeholder: 'ಬಾರ್‌ಕೋಡ್ ಬರೆಯಿರಿ ಅಥವಾ ಸ್ಕ್ಯಾನ್ ಮಾಡಿ (ಉದಾ. ip 12)',
    generateTitle: 'ಈ ಉತ್ಪನ್ನಕ್ಕೆ 13 ಅಂಕಿಗಳ ಅನನ್ಯ ಬಾರ್‌ಕೋಡ್ ರಚಿಸಿ', generate: 'ರಚಿಸಿ', oldCodes: 'ಹಳೆಯ ಬಾರ್‌ಕೋಡ್‌ಗಳು (ಇನ್ನೂ ಸ್ಕ್ಯಾನ್ ಆಗುತ್ತವೆ)',
    removeCode: '{{code}} ತೆಗೆದುಹಾಕಿ', close: 'ಮುಚ್ಚಿ', saving: 'ಉಳಿಸಲಾಗುತ್ತಿದೆ…', save: 'ಬಾರ್‌ಕೋಡ್ ಉಳಿಸಿ',
    savedAs: 'ಹೀಗೆ ಉಳಿಸಲಾಗುತ್ತದೆ: {{code}}', spaces: 'ಖಾಲಿ ಜಾಗಗಳೂ ಎಣಿಕೆಯಾಗುತ್ತವೆ: {{code}}', usedOn: 'ಈಗಾಗಲೇ ಇದರಲ್ಲಿ ಬಳಸಲಾಗಿದೆ: {{name}}',
    similar: '{{name}} ನಲ್ಲಿನ "{{code}}" ಹೋಲುತ್ತದೆ ಆದರೆ ಬೇರೆ ಕೋಡ್.', long: 'ಉದ್ದದ ಕೋಡ್‌ಗಳು ಸಣ್ಣ ಲೇಬಲ್‌ಗಳಲ್ಲಿ ತೆಳುವಾದ ಗೆರೆಗಳಲ್ಲಿ ಮುದ್ರಣವಾಗುತ್ತವೆ ಮತ್ತು ನಿಧಾನವಾಗಿ ಸ್ಕ್ಯಾನ್ ಆಗುತ್ತವೆ.',
    noneKind: 'ಯಾವುದೇ ಬಾರ್‌ಕೋಡ್ ಉಳಿಸಿಲ್ಲ. ಲೇಬಲ್‌ಗಳಲ್ಲಿ ಉತ್ಪನ್ನದ {{kind}} ಮುದ್ರಣವಾಗುತ್ತದೆ. ಮೇಲೆ ಒಂದನ್ನು ಬರೆಯಿರಿ.',
    none: 'ಯಾವುದೇ ಬಾರ್‌ಕೋಡ್ ಉಳಿಸಿಲ್ಲ - ಈ ಉತ್ಪನ್ನವನ್ನು ಇನ್ನೂ ಸ್ಕ್ಯಾನ್ ಮಾಡಲಾಗದು.',
    check: {
      usedOn: 'ಬಾರ್‌ಕೋಡ್ ಈಗಾಗಲೇ ಇದರಲ್ಲಿ ಬಳಸಲಾಗಿದೆ: {{name}}',
      similar: 'ಗಮನಿಸಿ: {{name}} ನಲ್ಲಿನ "{{code}}" ಬೇರೆ ಕೋಡ್.',
      tooLong: 'ಬಾರ್‌ಕೋಡ್ ತುಂಬಾ ಉದ್ದವಾಗಿದೆ ({{length}}). ಗರಿಷ್ಠ {{max}} ಅಕ್ಷರಗಳನ್ನು ಬಳಸಿ.',
      quote: 'ಬಾರ್‌ಕೋಡ್‌ನಲ್ಲಿ ಡಬಲ್ ಕೋಟ್ (") ಇರಬಾರದು.',
      notAscii: 'ಬಾರ್‌ಕೋಡ್‌ನಲ್ಲಿ ಇಂಗ್ಲಿಷ್ ಅಕ್ಷರಗಳು, ಅಂಕೆಗಳು ಮತ್ತು ಚಿಹ್ನೆಗಳು ಮಾತ್ರ ಇರಬಹುದು. ತೆಗೆದುಹಾಕಿ: {{chars}}',
    },
    scanner: {
      title: 'ಬಾರ್‌ಕೋಡ್ ಸ್ವಯಂ-ಸ್ಕ್ಯಾನರ್', close: 'ಮುಚ್ಚಿ', place: 'ಬಾರ್‌ಕೋಡ್ ಅನ್ನು ಚೌಕಟ್ಟಿನೊಳಗೆ ಇಡಿ', starting: 'ಕ್ಯಾಮೆರಾ ಆರಂಭವಾಗುತ್ತಿದೆ...',
      asking: 'ಕ್ಯಾಮೆರಾ ಅನುಮತಿ ಕೇಳಲಾಗುತ್ತಿದೆ...', denied: 'ಕ್ಯಾಮೆರಾ ಅನುಮತಿ ಸಿಗಲಿಲ್ಲ. ದಯವಿಟ್ಟು ಸಾಧನ ಸೆಟ್ಟಿಂಗ್‌ಗಳಲ್ಲಿ ಕ್ಯಾಮೆರಾಗೆ ಅನುಮತಿ ನೀಡಿ.',
      startingScanner: 'ಸ್ಕ್ಯಾನರ್ ಆರಂಭವಾಗುತ್ತಿದೆ...', align: 'ಬಾರ್‌ಕೋಡ್ ಅನ್ನು ಚೌಕಟ್ಟಿನಲ್ಲಿ ಸರಿಯಾಗಿ ಇಡಿ', noStream: 'ಕ್ಯಾಮೆರಾ ತೆರೆಯಲಾಗಲಿಲ್ಲ. ಬೇರೆ ಆ್ಯಪ್ ಅದನ್ನು ಬಳಸುತ್ತಿರಬಹುದು.',
      scanned: 'ಸ್ಕ್ಯಾನ್ ಆಯಿತು: {{code}}', reading: 'ಓದುತ್ತಿದೆ: {{code}} - ಸ್ಥಿರವಾಗಿ ಹಿಡಿಯಿರಿ...',
    },
    change: {
      title: 'ಬಾರ್‌ಕೋಡ್ ಬದಲಿಸಬೇಕೇ?', old: 'ಹಳೆಯದು: {{code}}', new: 'ಹೊಸದು: {{code}}', none: '(ಯಾವುದೂ ಇಲ್ಲ)',
      warn: 'ಬದಲಿಸಿದರೆ ಹಳೆಯ ಬಾರ್‌ಕೋಡ್‌ನೊಂದಿಗೆ ಮುದ್ರಿಸಿದ ಸ್ಟಿಕ್ಕರ್‌ಗಳು ಸ್ಕ್ಯಾನ್ ಆಗುವುದು ನಿಲ್ಲುತ್ತದೆ.',
      keep: 'ಹಳೆಯ ಬಾರ್‌ಕೋಡ್ ಕೂಡ ಕೆಲಸ ಮಾಡಲಿ (ಶಿಫಾರಸು)', replace: 'ಬದಲಿಸಿ - ಹಳೆಯ ಸ್ಟಿಕ್ಕರ್‌ಗಳು ಸ್ಕ್ಯಾನ್ ಆಗುವುದಿಲ್ಲ', cancel: 'ರದ್ದುಮಾಡಿ',
    },
  },
};

addTranslations({ en, hi, kn });

/** A barcode refusal in the chosen language. */
export function sayBarcodeProblem(p: BarcodeProblem): string {
  if (p.code === 'tooLong') return t('barcodeEdit.check.tooLong', { length: p.length, max: p.max });
  if (p.code === 'notAscii') return t('barcodeEdit.check.notAscii', { chars: p.chars });
  return t('barcodeEdit.check.quote');
}
