// Labels of the billing screen's E-Way Bill card, preview and document actions, in the three languages.
import { addTranslations } from '../core/i18n';

const en = {
  billdoc: {
    category: 'Category', subCategory: 'Sub-category', wholesalePrice: 'Wholesale Price',
    note: 'Issue / Note...',
    eway: 'E-Way Bill Details (Optional)', show: 'Show ▼', hide: 'Hide ▲', transporterName: 'Transporter Name', transporterNameHint: 'e.g. Blue Dart',
    transporterId: 'Transporter ID (GSTIN/ID)', transporterIdHint: '15-character ID', vehicleNo: 'Vehicle Number', vehicleNoHint: 'e.g. DL01AA1111',
    distance: 'Distance (in km)', mode: 'Transport Mode', vehicleType: 'Vehicle Type', docNo: 'Doc No (Lorry Receipt / GR)', docDate: 'Doc Date (Lorry Receipt / GR)',
    road: 'Road', rail: 'Rail', air: 'Air', ship: 'Ship', regular: 'Regular', overDim: 'Over Dimensional Cargo',
    preview: 'Live preview', edit: 'Back to edit', previewButton: 'Preview', refundSaved: 'Refund this saved item',
    reserveStock: 'Reserve stock only (deduct on delivery)', deductsNow: 'Stock is deducted when this estimate is saved', print: 'Print', openingPrint: 'Opening print…', close: 'Close',
  },
};

const hi = {
  billdoc: {
    category: 'श्रेणी', subCategory: 'उप-श्रेणी', wholesalePrice: 'थोक मूल्य',
    note: 'समस्या / नोट...',
    eway: 'ई-वे बिल विवरण (वैकल्पिक)', show: 'दिखाएँ ▼', hide: 'छिपाएँ ▲', transporterName: 'ट्रांसपोर्टर का नाम', transporterNameHint: 'जैसे ब्लू डार्ट',
    transporterId: 'ट्रांसपोर्टर आईडी (GSTIN/आईडी)', transporterIdHint: '15 अक्षरों की आईडी', vehicleNo: 'वाहन नंबर', vehicleNoHint: 'जैसे DL01AA1111',
    distance: 'दूरी (किमी में)', mode: 'परिवहन का तरीका', vehicleType: 'वाहन का प्रकार', docNo: 'दस्तावेज़ नंबर (लॉरी रसीद / GR)', docDate: 'दस्तावेज़ तारीख (लॉरी रसीद / GR)',
    road: 'सड़क', rail: 'रेल', air: 'हवाई', ship: 'जहाज़', regular: 'सामान्य', overDim: 'बड़े आकार का माल',
    preview: 'लाइव पूर्वावलोकन', edit: 'बदलाव पर लौटें', previewButton: 'पूर्वावलोकन', refundSaved: 'यह सहेजा गया सामान वापस करें',
    reserveStock: 'केवल स्टॉक आरक्षित करें (डिलीवरी पर घटाएँ)', deductsNow: 'यह एस्टिमेट सहेजते ही स्टॉक घटेगा', print: 'प्रिंट', openingPrint: 'प्रिंट खुल रहा है…', close: 'बंद करें',
  },
};

const kn = {
  billdoc: {
    category: 'ವರ್ಗ', subCategory: 'ಉಪ-ವರ್ಗ', wholesalePrice: 'ಸಗಟು ಬೆಲೆ',
    note: 'ಸಮಸ್ಯೆ / ಟಿಪ್ಪಣಿ...',
    eway: 'ಇ-ವೇ ಬಿಲ್ ವಿವರಗಳು (ಐಚ್ಛಿಕ)', show: 'ತೋರಿಸಿ ▼', hide: 'ಮರೆಮಾಡಿ ▲', transporterName: 'ಸಾರಿಗೆದಾರರ ಹೆಸರು', transporterNameHint: 'ಉದಾ. ಬ್ಲೂ ಡಾರ್ಟ್',
    transporterId: 'ಸಾರಿಗೆದಾರರ ಐಡಿ (GSTIN/ಐಡಿ)', transporterIdHint: '15 ಅಕ್ಷರಗಳ ಐಡಿ', vehicleNo: 'ವಾಹನ ಸಂಖ್ಯೆ', vehicleNoHint: 'ಉದಾ. DL01AA1111',
    distance: 'ದೂರ (ಕಿ.ಮೀ.)', mode: 'ಸಾರಿಗೆ ವಿಧಾನ', vehicleType: 'ವಾಹನದ ಪ್ರಕಾರ', docNo: 'ದಾಖಲೆ ಸಂಖ್ಯೆ (ಲಾರಿ ರಸೀದಿ / GR)', docDate: 'ದಾಖಲೆ ದಿನಾಂಕ (ಲಾರಿ ರಸೀದಿ / GR)',
    road: 'ರಸ್ತೆ', rail: 'ರೈಲು', air: 'ವಿಮಾನ', ship: 'ಹಡಗು', regular: 'ಸಾಮಾನ್ಯ', overDim: 'ಅತಿ ಗಾತ್ರದ ಸರಕು',
    preview: 'ನೇರ ಮುನ್ನೋಟ', edit: 'ತಿದ್ದುಪಡಿಗೆ ಹಿಂತಿರುಗಿ', previewButton: 'ಮುನ್ನೋಟ', refundSaved: 'ಉಳಿಸಿದ ಈ ವಸ್ತುವನ್ನು ಮರುಪಾವತಿಸಿ',
    reserveStock: 'ಸ್ಟಾಕ್ ಮಾತ್ರ ಕಾಯ್ದಿರಿಸಿ (ವಿತರಣೆಯಲ್ಲಿ ಕಡಿತ)', deductsNow: 'ಈ ಅಂದಾಜು ಉಳಿಸಿದಾಗ ಸ್ಟಾಕ್ ಕಡಿತವಾಗುತ್ತದೆ', print: 'ಮುದ್ರಿಸಿ', openingPrint: 'ಮುದ್ರಣ ತೆರೆಯುತ್ತಿದೆ…', close: 'ಮುಚ್ಚಿ',
  },
};

addTranslations({ en, hi, kn });
