// A saved document's title as the viewer shows it on screen; paper and PDF keep the English title.
import { addTranslations } from '../core/i18n';

const en = {
  viewerTitle: {
    kind: { sales: 'SALES', refund: 'REFUND', exchange: 'EXCHANGE', service: 'SERVICE', party: 'PARTY', bulkRetail: 'BULK RETAIL', bulkWholesale: 'BULK WHOLESALE', wholesale: 'WHOLESALE' },
    taxInvoice: 'TAX INVOICE', invoice: 'INVOICE', kindAndBase: '{{kind}} {{base}}', daily: 'DAILY BILL {{title}}',
    serviceEstimate: 'SERVICE ESTIMATE', salesEstimate: 'SALES ESTIMATE', proforma: 'PROFORMA INVOICE', restockService: 'RESTOCK REQUEST - SERVICE',
    restockSales: 'RESTOCK REQUEST - SALES', quotation: 'QUOTATION', challan: 'DELIVERY CHALLAN',
  },
};
type Texts = typeof en;

const hi: Texts = {
  viewerTitle: {
    kind: { sales: 'बिक्री', refund: 'रिफ़ंड', exchange: 'अदला-बदली', service: 'सर्विस', party: 'पार्टी', bulkRetail: 'बल्क खुदरा', bulkWholesale: 'बल्क थोक', wholesale: 'थोक' },
    taxInvoice: 'टैक्स इनवॉइस', invoice: 'इनवॉइस', kindAndBase: '{{kind}} {{base}}', daily: 'दैनिक बिल {{title}}',
    serviceEstimate: 'सर्विस एस्टिमेट', salesEstimate: 'बिक्री एस्टिमेट', proforma: 'प्रोफ़ॉर्मा इनवॉइस', restockService: 'रीस्टॉक अनुरोध - सर्विस',
    restockSales: 'रीस्टॉक अनुरोध - बिक्री', quotation: 'कोटेशन', challan: 'डिलीवरी चालान',
  },
};

const kn: Texts = {
  viewerTitle: {
    kind: { sales: 'ಮಾರಾಟ', refund: 'ಮರುಪಾವತಿ', exchange: 'ವಿನಿಮಯ', service: 'ಸೇವಾ', party: 'ಪಾರ್ಟಿ', bulkRetail: 'ಬಲ್ಕ್ ಚಿಲ್ಲರೆ', bulkWholesale: 'ಬಲ್ಕ್ ಸಗಟು', wholesale: 'ಸಗಟು' },
    taxInvoice: 'ತೆರಿಗೆ ಇನ್‌ವಾಯ್ಸ್', invoice: 'ಇನ್‌ವಾಯ್ಸ್', kindAndBase: '{{kind}} {{base}}', daily: 'ದೈನಂದಿನ ಬಿಲ್ {{title}}',
    serviceEstimate: 'ಸೇವಾ ಅಂದಾಜು', salesEstimate: 'ಮಾರಾಟ ಅಂದಾಜು', proforma: 'ಪ್ರೊಫಾರ್ಮಾ ಇನ್‌ವಾಯ್ಸ್', restockService: 'ಮರುಸ್ಟಾಕ್ ವಿನಂತಿ - ಸೇವಾ',
    restockSales: 'ಮರುಸ್ಟಾಕ್ ವಿನಂತಿ - ಮಾರಾಟ', quotation: 'ಕೊಟೇಶನ್', challan: 'ಡೆಲಿವರಿ ಚಲನ್',
  },
};

addTranslations({ en, hi, kn });
