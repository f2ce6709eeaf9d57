// Labels of the products screen's paste importer, in the three languages.
import { addTranslations } from '../../core/i18n';

const en = {
  productPaste: {
    button: 'Smart Paste', title: 'Smart Paste', generating: 'Generating…',
  },
};

const hi = {
  productPaste: {
    button: 'स्मार्ट पेस्ट', title: 'स्मार्ट पेस्ट', generating: 'बन रहा है…',
  },
};

const kn = {
  productPaste: {
    button: 'ಸ್ಮಾರ್ಟ್ ಪೇಸ್ಟ್', title: 'ಸ್ಮಾರ್ಟ್ ಪೇಸ್ಟ್', generating: 'ರಚಿಸಲಾಗುತ್ತಿದೆ…',
  },
};

addTranslations({ en, hi, kn });
