// Texts of the shipping label and staff voucher print dialogs (the printed pages keep their fixed words).
import { addTranslations } from '../core/i18n';

const en = {
  printDialogs: {
    dragSignature: 'Drag signature',
    dragSignatureHint: 'Drag box · dot to resize',
    resizeSignature: 'Resize signature',
    shipping: {
      title: 'Shipping Label', size: 'Label Size', sizeHint: 'Select the size that matches your printer paper.',
      download: 'Download / Print Label', close: 'Close',
    },
    voucher: {
      format: 'Print format', print: 'Print', pdf: 'PDF', whatsapp: 'WhatsApp', close: 'Close', formatSet: 'Printer set to {{format}}',
      pdfDone: 'Voucher PDF downloaded successfully!', pdfFailed: 'Failed to generate PDF voucher',
    },
  },
};

const hi: typeof en = {
  printDialogs: {
    dragSignature: 'हस्ताक्षर खिसकाएँ',
    dragSignatureHint: 'बॉक्स खिसकाएँ · आकार बदलने के लिए बिंदु',
    resizeSignature: 'हस्ताक्षर का आकार बदलें',
    shipping: {
      title: 'शिपिंग लेबल', size: 'लेबल का आकार', sizeHint: 'वह आकार चुनें जो आपके प्रिंटर के कागज़ से मेल खाए।',
      download: 'लेबल डाउनलोड / प्रिंट करें', close: 'बंद करें',
    },
    voucher: {
      format: 'प्रिंट फ़ॉर्मैट', print: 'प्रिंट करें', pdf: 'PDF', whatsapp: 'WhatsApp', close: 'बंद करें', formatSet: 'प्रिंटर {{format}} पर सेट किया गया',
      pdfDone: 'वाउचर PDF डाउनलोड हो गया!', pdfFailed: 'वाउचर PDF नहीं बन सका',
    },
  },
};

const kn: typeof en = {
  printDialogs: {
    dragSignature: 'ಸಹಿಯನ್ನು ಎಳೆಯಿರಿ',
    dragSignatureHint: 'ಪೆಟ್ಟಿಗೆ ಎಳೆಯಿರಿ · ಗಾತ್ರ ಬದಲಿಸಲು ಚುಕ್ಕೆ',
    resizeSignature: 'ಸಹಿಯ ಗಾತ್ರ ಬದಲಿಸಿ',
    shipping: {
      title: 'ಶಿಪ್ಪಿಂಗ್ ಲೇಬಲ್', size: 'ಲೇಬಲ್ ಗಾತ್ರ', sizeHint: 'ನಿಮ್ಮ ಪ್ರಿಂಟರ್ ಕಾಗದಕ್ಕೆ ಹೊಂದುವ ಗಾತ್ರ ಆಯ್ಕೆಮಾಡಿ.',
      download: 'ಲೇಬಲ್ ಡೌನ್‌ಲೋಡ್ / ಪ್ರಿಂಟ್ ಮಾಡಿ', close: 'ಮುಚ್ಚಿ',
    },
    voucher: {
      format: 'ಪ್ರಿಂಟ್ ಫಾರ್ಮ್ಯಾಟ್', print: 'ಪ್ರಿಂಟ್ ಮಾಡಿ', pdf: 'PDF', whatsapp: 'WhatsApp', close: 'ಮುಚ್ಚಿ', formatSet: 'ಪ್ರಿಂಟರ್ {{format}} ಗೆ ಹೊಂದಿಸಲಾಗಿದೆ',
      pdfDone: 'ವೋಚರ್ PDF ಡೌನ್‌ಲೋಡ್ ಆಯಿತು!', pdfFailed: 'ವೋಚರ್ PDF ರಚಿಸಲಾಗಲಿಲ್ಲ',
    },
  },
};

addTranslations({ en, hi, kn });
