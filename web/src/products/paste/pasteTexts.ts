// Labels of the products screen's paste importer, in the three languages.
import { addTranslations } from '../../core/i18n';

const en = {
  productPaste: {
    button: 'Smart Paste', title: 'Smart Paste', hint: 'Paste one product per line: name, quantity and rate (e.g. copied from a spreadsheet, a chat or a bill).',
    textLabel: 'Pasted text', found: '{{n}} lines read', name: 'Name', qty: 'Qty', rate: 'Rate', known: 'In stock list', cancel: 'Cancel', use: 'Use {{n}} items', generating: 'Generating…',
  },
};

const hi = {
  productPaste: {
    button: 'स्मार्ट पेस्ट', title: 'स्मार्ट पेस्ट', hint: 'हर पंक्ति में एक उत्पाद पेस्ट करें: नाम, मात्रा और दर (जैसे स्प्रेडशीट, चैट या बिल से कॉपी किया हुआ)।',
    textLabel: 'पेस्ट किया गया पाठ', found: '{{n}} पंक्तियाँ पढ़ी गईं', name: 'नाम', qty: 'मात्रा', rate: 'दर', known: 'स्टॉक सूची में है', cancel: 'रद्द करें', use: '{{n}} आइटम उपयोग करें', generating: 'बन रहा है…',
  },
};

const kn = {
  productPaste: {
    button: 'ಸ್ಮಾರ್ಟ್ ಪೇಸ್ಟ್', title: 'ಸ್ಮಾರ್ಟ್ ಪೇಸ್ಟ್', hint: 'ಪ್ರತಿ ಸಾಲಿಗೆ ಒಂದು ಉತ್ಪನ್ನ ಅಂಟಿಸಿ: ಹೆಸರು, ಪ್ರಮಾಣ ಮತ್ತು ದರ (ಉದಾ. ಸ್ಪ್ರೆಡ್‌ಶೀಟ್, ಚಾಟ್ ಅಥವಾ ಬಿಲ್‌ನಿಂದ ನಕಲಿಸಿದ್ದು).',
    textLabel: 'ಅಂಟಿಸಿದ ಪಠ್ಯ', found: '{{n}} ಸಾಲುಗಳನ್ನು ಓದಲಾಗಿದೆ', name: 'ಹೆಸರು', qty: 'ಪ್ರಮಾಣ', rate: 'ದರ', known: 'ಸ್ಟಾಕ್ ಪಟ್ಟಿಯಲ್ಲಿದೆ', cancel: 'ರದ್ದುಮಾಡಿ', use: '{{n}} ಐಟಂಗಳನ್ನು ಬಳಸಿ', generating: 'ರಚಿಸಲಾಗುತ್ತಿದೆ…',
  },
};

addTranslations({ en, hi, kn });
