// Texts of the service history in the app's three languages.
import { addTranslations } from '../../core/i18n';

const en = {
  serviceHistory: {
    title: 'Service Jobs', date: 'Date', search: 'Search Customer...', noCustomers: 'No customers found.', noJobs: 'No service jobs found matching your criteria.',
    cols: { name: 'Customer Name', phone: 'Phone', jobs: 'Jobs', total: 'Total Value', lastVisit: 'Last Visit', action: 'Action', date: 'Date', jobId: 'Job ID', device: 'Device / Issue',
      partDue: 'Part due', vendor: 'Vendor', serviceCost: 'Service Cost' },
    open: 'View History', history: 'Service History', totalJobs: 'Total Jobs', totalValue: 'Total Value', location: 'Location', records: 'Detailed Job Records',
    back: 'Back', view: 'View', edit: 'Edit', viewBill: 'View bill {{no}}', editBill: 'Edit bill {{no}}', delete: 'Delete', deleteTitle: 'Delete Job?', deleteBody: 'Delete this service record?', deleted: 'Job Deleted',
  },
};
type Texts = typeof en;

const hi: Texts = {
  serviceHistory: {
    title: 'सर्विस जॉब', date: 'तारीख', search: 'ग्राहक खोजें...', noCustomers: 'कोई ग्राहक नहीं मिला।', noJobs: 'आपकी शर्तों से कोई सर्विस जॉब नहीं मिला।',
    cols: { name: 'ग्राहक का नाम', phone: 'फ़ोन', jobs: 'जॉब', total: 'कुल मूल्य', lastVisit: 'पिछली विज़िट', action: 'कार्य', date: 'तारीख', jobId: 'जॉब ID', device: 'डिवाइस / समस्या',
      partDue: 'पुर्ज़ा बकाया', vendor: 'विक्रेता', serviceCost: 'सर्विस लागत' },
    open: 'इतिहास देखें', history: 'सर्विस इतिहास', totalJobs: 'कुल जॉब', totalValue: 'कुल मूल्य', location: 'स्थान', records: 'विस्तृत जॉब रिकॉर्ड',
    back: 'वापस', view: 'देखें', edit: 'बदलें', viewBill: 'बिल {{no}} देखें', editBill: 'बिल {{no}} बदलें', delete: 'हटाएँ', deleteTitle: 'जॉब हटाएँ?', deleteBody: 'यह सर्विस रिकॉर्ड हटाएँ?', deleted: 'जॉब हटाया गया',
  },
};

const kn: Texts = {
  serviceHistory: {
    title: 'ಸೇವಾ ಕೆಲಸಗಳು', date: 'ದಿನಾಂಕ', search: 'ಗ್ರಾಹಕರನ್ನು ಹುಡುಕಿ...', noCustomers: 'ಯಾವುದೇ ಗ್ರಾಹಕರು ಸಿಗಲಿಲ್ಲ.', noJobs: 'ನಿಮ್ಮ ಆಯ್ಕೆಗೆ ಹೊಂದುವ ಸೇವಾ ಕೆಲಸಗಳಿಲ್ಲ.',
    cols: { name: 'ಗ್ರಾಹಕರ ಹೆಸರು', phone: 'ಫೋನ್', jobs: 'ಕೆಲಸಗಳು', total: 'ಒಟ್ಟು ಮೌಲ್ಯ', lastVisit: 'ಕೊನೆಯ ಭೇಟಿ', action: 'ಕ್ರಿಯೆ', date: 'ದಿನಾಂಕ', jobId: 'ಕೆಲಸ ID', device: 'ಸಾಧನ / ಸಮಸ್ಯೆ',
      partDue: 'ಭಾಗ ಬಾಕಿ', vendor: 'ಮಾರಾಟಗಾರ', serviceCost: 'ಸೇವಾ ವೆಚ್ಚ' },
    open: 'ಇತಿಹಾಸ ನೋಡಿ', history: 'ಸೇವಾ ಇತಿಹಾಸ', totalJobs: 'ಒಟ್ಟು ಕೆಲಸಗಳು', totalValue: 'ಒಟ್ಟು ಮೌಲ್ಯ', location: 'ಸ್ಥಳ', records: 'ವಿವರವಾದ ಕೆಲಸದ ದಾಖಲೆಗಳು',
    back: 'ಹಿಂದೆ', view: 'ನೋಡಿ', edit: 'ತಿದ್ದಿ', viewBill: 'ಬಿಲ್ {{no}} ನೋಡಿ', editBill: 'ಬಿಲ್ {{no}} ತಿದ್ದಿ', delete: 'ಅಳಿಸಿ', deleteTitle: 'ಕೆಲಸ ಅಳಿಸುವುದೇ?', deleteBody: 'ಈ ಸೇವಾ ದಾಖಲೆಯನ್ನು ಅಳಿಸುವುದೇ?', deleted: 'ಕೆಲಸ ಅಳಿಸಲಾಗಿದೆ',
  },
};

let added = false;
export function addServiceTexts(): void {
  if (added) return;
  added = true;
  addTranslations({ en, hi, kn });
}
