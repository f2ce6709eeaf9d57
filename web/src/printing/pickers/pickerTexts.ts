// Texts of the printer pickers and the print dispatcher's messages.
import { addTranslations } from '../../core/i18n';

const en = {
  printPicker: {
    title: 'Select Printer',
    loading: 'Loading printers...',
    loadFailed: 'Could not load printers. Please ensure you are running the desktop app.',
    none: 'No printers found. Make sure you have printers installed.',
    default: 'Default',
    thermal: 'Thermal Printer ({{width}})',
    laser: 'Laser/Inkjet Printer',
    configuration: 'Printer Configuration',
    printerType: 'Printer Type',
    typeLaser: 'Laser / Inkjet',
    typeThermal: 'Thermal',
    paperWidth: 'Paper Width',
    save: 'Save Printer',
    cancel: 'Cancel',
    printFailed: 'Print failed',
    saveFailed: 'Could not save printer settings',
    printer: 'Printer',
    noPrinter: 'None chosen',
  },
};

const hi = {
  printPicker: {
    title: 'प्रिंटर चुनें',
    loading: 'प्रिंटर लोड हो रहे हैं...',
    loadFailed: 'प्रिंटर लोड नहीं हो सके। कृपया देखें कि आप डेस्कटॉप ऐप चला रहे हैं।',
    none: 'कोई प्रिंटर नहीं मिला। देखें कि प्रिंटर इंस्टॉल है।',
    default: 'डिफ़ॉल्ट',
    thermal: 'थर्मल प्रिंटर ({{width}})',
    laser: 'लेज़र/इंकजेट प्रिंटर',
    configuration: 'प्रिंटर सेटिंग',
    printerType: 'प्रिंटर का प्रकार',
    typeLaser: 'लेज़र / इंकजेट',
    typeThermal: 'थर्मल',
    paperWidth: 'कागज़ की चौड़ाई',
    save: 'प्रिंटर सेव करें',
    cancel: 'रद्द करें',
    printFailed: 'प्रिंट नहीं हो सका',
    saveFailed: 'प्रिंटर सेटिंग सेव नहीं हो सकी',
    printer: 'प्रिंटर',
    noPrinter: 'कोई नहीं चुना',
  },
};

const kn = {
  printPicker: {
    title: 'ಪ್ರಿಂಟರ್ ಆಯ್ಕೆಮಾಡಿ',
    loading: 'ಪ್ರಿಂಟರ್‌ಗಳನ್ನು ಲೋಡ್ ಮಾಡಲಾಗುತ್ತಿದೆ...',
    loadFailed: 'ಪ್ರಿಂಟರ್‌ಗಳನ್ನು ಲೋಡ್ ಮಾಡಲಾಗಲಿಲ್ಲ. ನೀವು ಡೆಸ್ಕ್‌ಟಾಪ್ ಆ್ಯಪ್ ಬಳಸುತ್ತಿದ್ದೀರಾ ಎಂದು ಪರಿಶೀಲಿಸಿ.',
    none: 'ಯಾವುದೇ ಪ್ರಿಂಟರ್ ಸಿಗಲಿಲ್ಲ. ಪ್ರಿಂಟರ್ ಇನ್‌ಸ್ಟಾಲ್ ಆಗಿದೆಯೇ ನೋಡಿ.',
    default: 'ಡೀಫಾಲ್ಟ್',
    thermal: 'ಥರ್ಮಲ್ ಪ್ರಿಂಟರ್ ({{width}})',
    laser: 'ಲೇಸರ್/ಇಂಕ್‌ಜೆಟ್ ಪ್ರಿಂಟರ್',
    configuration: 'ಪ್ರಿಂಟರ್ ಸಂರಚನೆ',
    printerType: 'ಪ್ರಿಂಟರ್ ಪ್ರಕಾರ',
    typeLaser: 'ಲೇಸರ್ / ಇಂಕ್‌ಜೆಟ್',
    typeThermal: 'ಥರ್ಮಲ್',
    paperWidth: 'ಕಾಗದದ ಅಗಲ',
    save: 'ಪ್ರಿಂಟರ್ ಉಳಿಸಿ',
    cancel: 'ರದ್ದುಮಾಡಿ',
    printFailed: 'ಮುದ್ರಣ ವಿಫಲವಾಯಿತು',
    saveFailed: 'ಪ್ರಿಂಟರ್ ಸೆಟ್ಟಿಂಗ್ ಉಳಿಸಲಾಗಲಿಲ್ಲ',
    printer: 'ಪ್ರಿಂಟರ್',
    noPrinter: 'ಯಾವುದನ್ನೂ ಆಯ್ಕೆಮಾಡಿಲ್ಲ',
  },
};

addTranslations({ en, hi, kn });
